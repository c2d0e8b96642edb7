#pragma once
// A JPEG picture: its original bytes, checked with libjpeg when read and
// decoded to pixels only when they are asked for.
#include "platform/picture/DeferredPicture.h"

#include <string_view>

namespace platform::picture {

class TJPEGImage : public TDeferredPicture {
public:
    // Checks JPEG data through to its end: data libjpeg cannot read fails
    // with core::ReadError; data it reads past damage (cut short, corrupt) is
    // taken, with Damage() giving the library's first warning.
    static std::unique_ptr<TJPEGImage> FromData(std::string_view data);
    // Compresses a bitmap (quality 0 to 100).
    static std::unique_ptr<TJPEGImage> FromBitmap(const canvas::TBitmap& bitmap, int quality = 90);

    std::string ClassName() const override { return "TJPEGImage"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

private:
    // Only FromData makes one, from data it has checked.
    struct TChecked {};

public:
    TJPEGImage(TChecked, std::string_view data, int width, int height);
};

} // namespace platform::picture
