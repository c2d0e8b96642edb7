#pragma once
// A JPEG picture: decoded with libjpeg, keeping its original bytes.
#include "platform/picture/RasterPicture.h"

#include <string_view>

namespace platform::picture {

class TJPEGImage : public TRasterPicture {
public:
    // Decodes JPEG data; damaged data fails with core::ReadError.
    static std::unique_ptr<TJPEGImage> FromData(std::string_view data);
    // Compresses a bitmap (quality 0 to 100).
    static std::unique_ptr<TJPEGImage> FromBitmap(const canvas::TBitmap& bitmap, int quality = 90);

    std::string ClassName() const override { return "TJPEGImage"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
};

} // namespace platform::picture
