#pragma once
// A BMP picture: its file's bytes, checked through when read and decoded to
// pixels only when they are asked for. It streams as a "TBitmap".
#include "platform/picture/DeferredPicture.h"

#include <string_view>

namespace platform::picture {

class TBmpImage : public TDeferredPicture {
public:
    // Checks a whole BMP file; a damaged one fails with core::ReadError.
    static std::unique_ptr<TBmpImage> FromData(std::string_view data);

    std::string ClassName() const override { return "TBitmap"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TBmpImage>(*this); }

private:
    // Only FromData makes one, from data it has checked.
    struct TChecked {};

public:
    TBmpImage(TChecked, std::string_view data, int width, int height);
};

} // namespace platform::picture
