/*
 * Wraps a BMP file as a deferred picture: FromData checks it once for its size, and ReadBmpPixels
 * decodes it whole whenever pixels are needed.
 */
#include "platform/picture/BmpImage.h"

#include "platform/picture/BmpCodec.h"

namespace platform::picture {

TBmpImage::TBmpImage(TChecked, std::string_view data, int width, int height)
    : TDeferredPicture(data, width, height, [](std::string_view file, int) { return ReadBmpPixels(file); }) {}

std::unique_ptr<TBmpImage> TBmpImage::FromData(std::string_view data) {
    const TBmpSize size = CheckBmp(data);
    return std::make_unique<TBmpImage>(TChecked{}, data, size.Width, size.Height);
}

} // namespace platform::picture
