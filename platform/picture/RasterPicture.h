#pragma once
// A picture kept as the bytes it was read from (so that it streams back and
// goes into a PDF unchanged) and drawn from its pixels.
#include "platform/canvas/Bitmap.h"

#include <memory>
#include <string>

namespace platform::picture {

class TRasterPicture : public canvas::TGraphic {
public:
    void Draw(canvas::TCanvas& canvas, const canvas::TRect& rect) const override {
        Pixels()->Draw(canvas, rect);
    }

    // The original file bytes.
    virtual const std::string& Data() const = 0;
    // The decoded pixels, valid for as long as the answer is kept.
    virtual std::shared_ptr<const canvas::TBitmap> Pixels() const = 0;
    // Why the pixels are not all the file should hold (its data cut short or
    // corrupt, in the decoder's words); empty for a sound file. A damaged
    // picture shows what the decoder makes of it.
    const std::string& Damage() const { return damage_; }

protected:
    std::string damage_;
};

// A picture decoded whole when read (GIF, icon).
class TDecodedPicture : public TRasterPicture {
public:
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    const std::string& Data() const override { return data_; }
    std::shared_ptr<const canvas::TBitmap> Pixels() const override {
        // Held by the picture itself.
        return std::shared_ptr<const canvas::TBitmap>(std::shared_ptr<void>(), &bitmap_);
    }
    const canvas::TBitmap& Bitmap() const { return bitmap_; }

protected:
    std::string data_;
    canvas::TBitmap bitmap_;
};

} // namespace platform::picture
