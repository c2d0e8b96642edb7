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
    return {};
}

} // namespace

bool IsJpeg(std::span<const std::uint8_t> data) {
    return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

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
