/*
 * Converts a painted bitmap into a grey picture, enlarging each pixel and placing it inside a
 * white margin.
 */
#include "fbarcode/support/CanvasImages.h"

namespace fbarcode::testing {

TGreyBitmap GreyWithQuietZone(const platform::canvas::TBitmap& bitmap, int scale, int quiet) {
    // The margin is on both sides, so 10 pixels at scale 4 with 16 quiet pixels give 72; cells
    // never written keep the white of TGreyBitmap's constructor.
    TGreyBitmap grey(bitmap.Width() * scale + 2 * quiet, bitmap.Height() * scale + 2 * quiet);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto color = bitmap.Pixel(x, y);
            // The grey level is the integer mean of the three channels: black gives 0 and white
            // 255.
            const auto level = static_cast<std::uint8_t>((platform::canvas::GetRValue(color) +
                                                          platform::canvas::GetGValue(color) +
                                                          platform::canvas::GetBValue(color)) /
                                                         3);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    grey.At(quiet + x * scale + dx, quiet + y * scale + dy) = level;
        }
    }
    return grey;
}

} // namespace fbarcode::testing
