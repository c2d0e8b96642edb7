/*
 * Recognises a picture file by its first bytes and hands it, with the extension that matches, to
 * the picture reader. Bytes it does not recognise and a core::Exception from reading both end in
 * null, so the caller sees one failure value. Exceptions of any other type still pass through.
 */
#include "platform/pdf/PdfImageDecoder.h"

#include "core/Exception.h"
#include "platform/picture/Picture.h"

#include <string_view>

namespace platform::pdf {
namespace {

// The file extension a picture file's first bytes stand for.
std::string_view KindOf(std::string_view bytes) {
    if (bytes.starts_with("BM"))
        return ".bmp";
    if (bytes.starts_with("GIF8"))
        return ".gif";
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4)))
        return ".ico";
    if (bytes.size() > 3 && bytes.starts_with("\xFF\xD8\xFF"))
        return ".jpg";
    return {};
}

} // namespace

std::unique_ptr<canvas::TGraphic> ReadPictureFile(std::span<const std::uint8_t> data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    const auto kind = KindOf(bytes);
    if (kind.empty())
        return nullptr;
    try {
        return picture::ReadGraphicFile(kind, bytes);
    } catch (const core::Exception&) {
        return nullptr;
    }
}

} // namespace platform::pdf
