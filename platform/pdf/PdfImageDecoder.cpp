#include "platform/pdf/PdfImageDecoder.h"

#include "core/Exception.h"
#include "platform/picture/Picture.h"
#include "platform/picture/RasterPicture.h"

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

const canvas::TBitmap* PixelsOf(const canvas::TGraphic& graphic) {
    if (const auto* bitmap = dynamic_cast<const canvas::TBitmap*>(&graphic))
        return bitmap;
    if (const auto* raster = dynamic_cast<const picture::TRasterPicture*>(&graphic))
        return &raster->Bitmap();
    return nullptr;
}

} // namespace

bool IsJpeg(std::span<const std::uint8_t> data) {
    return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    const auto kind = KindOf(bytes);
    if (kind.empty())
        return std::nullopt;
    try {
        const auto graphic = picture::ReadGraphicFile(kind, bytes);
        const auto* bitmap = graphic ? PixelsOf(*graphic) : nullptr;
        if (bitmap == nullptr || bitmap->Width() <= 0 || bitmap->Height() <= 0)
            return std::nullopt;
        DecodedImage image;
        image.Width = static_cast<unsigned>(bitmap->Width());
        image.Height = static_cast<unsigned>(bitmap->Height());
        image.Rgb.reserve(std::size_t{image.Width} * image.Height * 3);
        for (int y = 0; y < bitmap->Height(); ++y) {
            const std::uint32_t* row = bitmap->ScanLine(y);
            for (int x = 0; x < bitmap->Width(); ++x) {
                image.Rgb.push_back(static_cast<std::uint8_t>(row[x] >> 16));
                image.Rgb.push_back(static_cast<std::uint8_t>(row[x] >> 8));
                image.Rgb.push_back(static_cast<std::uint8_t>(row[x]));
            }
        }
        return image;
    } catch (const core::Exception&) {
        return std::nullopt;
    }
}

} // namespace platform::pdf
