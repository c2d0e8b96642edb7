#pragma once
// An icon file: its largest image is shown (BMP or PNG entries), transparent
// parts white; the file bytes are kept.
#include "platform/picture/RasterPicture.h"

#include <string_view>

namespace platform::picture {

class TIcon : public TDecodedPicture {
public:
    static std::unique_ptr<TIcon> FromData(std::string_view data);
    std::string ClassName() const override { return "TIcon"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
};

} // namespace platform::picture
