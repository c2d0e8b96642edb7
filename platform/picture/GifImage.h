#pragma once
// A GIF picture (its first image), decoded with giflib, keeping its bytes.
// Pixels of its transparent colour are left uncovered (a 32-bit bitmap), so
// that what the picture is drawn over shows through them.
#include "platform/picture/RasterPicture.h"

#include <string_view>

namespace platform::picture {

class TGIFImage : public TDecodedPicture {
public:
    static std::unique_ptr<TGIFImage> FromData(std::string_view data);
    std::string ClassName() const override { return "TGIFImage"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TGIFImage>(*this); }
};

} // namespace platform::picture
