#pragma once
// A picture kept as the bytes it was read from (so that it streams back and
// goes into a PDF unchanged) and drawn from its decoded pixels.
#include "platform/canvas/Bitmap.h"

#include <string>

namespace platform::picture {

class TRasterPicture : public canvas::TGraphic {
public:
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    void Draw(canvas::TCanvas& canvas, const canvas::TRect& rect) const override {
        Bitmap().Draw(canvas, rect);
    }

    // The original file bytes.
    const std::string& Data() const { return data_; }
    // The decoded pixels.
    virtual const canvas::TBitmap& Bitmap() const { return bitmap_; }
    // Why the pixels are not all the file should hold (its data cut short or
    // corrupt, in the decoder's words); empty for a sound file. A damaged
    // picture shows what the decoder makes of it.
    const std::string& Damage() const { return damage_; }

protected:
    std::string data_;
    std::string damage_;
    canvas::TBitmap bitmap_;
};

} // namespace platform::picture
