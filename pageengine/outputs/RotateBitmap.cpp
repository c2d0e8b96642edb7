/*
 * Turns a bitmap by inverse mapping. Each pixel of the turned bounding box has its offset from the
 * centre turned back into the source, and takes the nearest source pixel, or the fill colour
 * outside it. Offsets are doubled (2x - n + 1), so even and odd sizes both centre exactly.
 */
#include "pageengine/outputs/RotateBitmap.h"

#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace pageengine {

void RotateBitmap(const platform::canvas::TBitmap& src, platform::canvas::TBitmap& dest, int angle) {
    dest = src;
    const int w = src.Width();
    const int h = src.Height();
    // An empty source returns with dest already a plain copy.
    if (w <= 0 || h <= 0)
        return;
    const float t = static_cast<float>(angle * std::numbers::pi / 180.0);
    // The early return happens when the arc at the far edge is at most one pixel; 1 degree on a
    // 50-pixel bitmap moves about 0.87.
    if (std::fabs(t) * std::max(w, h) <= 1.0f)
        return;
    const float s = std::sin(t);
    const float c = std::cos(t);
    // A 100 by 40 bitmap at 90 degrees gives 40 by 100.
    const int newWidth =
        std::abs(core::RoundToInt(double(h) * s)) + std::abs(core::RoundToInt(double(w) * c));
    const int newHeight =
        std::abs(core::RoundToInt(double(w) * s)) + std::abs(core::RoundToInt(double(h) * c));

    platform::canvas::TBitmap turned(newWidth, newHeight, src.PixelFormat());
    if (turned.Width() > 0 && turned.Height() > 0) {
        std::vector<const std::uint32_t*> lines(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            lines[static_cast<std::size_t>(y)] = src.ScanLine(y);
        const std::uint32_t outside = lines.back()[0];
        for (int y = newHeight - 1; y >= 0; --y) {
            std::uint32_t* row = turned.ScanLine(y);
            const double dy = 2.0 * y - newHeight + 1;
            for (int x = newWidth - 1; x >= 0; --x) {
                const double dx = 2.0 * x - newWidth + 1;
                // Halving undoes the doubling. Division truncates toward zero, so a sum of -1
                // still gives index 0, while -2 or less goes negative and takes the fill.
                const int column = (core::RoundToInt(dx * c - dy * s) + w - 1) / 2;
                const int line = (core::RoundToInt(dx * s + dy * c) + h - 1) / 2;
                row[x] = column >= 0 && column < w && line >= 0 && line < h
                             ? lines[static_cast<std::size_t>(line)][column]
                             : outside;
            }
        }
        // Called after the direct scan-line writes and before dest takes the result.
        turned.PixelsChanged();
    }
    dest = turned;
}

} // namespace pageengine
