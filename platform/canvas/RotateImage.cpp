/*
 * Turns a bitmap counter-clockwise by any angle into a new bitmap large enough to hold the turned
 * image. Angles are reduced to [0, 360). Zero returns the source unchanged, and exact quarter
 * turns copy pixels one to one. Other angles are drawn through cairo with nearest-neighbour
 * sampling, centre on centre. A source that is not 32-bit is converted to 24-bit and turned onto a
 * plain TBitmap; a 32-bit one is turned onto all-zero pixels, which stay in the corners the image
 * does not reach.
 */
#include "platform/canvas/RotateImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::canvas {

namespace {

// The angle within [0, 360).
double NormalAngle(double angle) {
    double a = std::fmod(angle, 360.0);
    // fmod keeps the sign of the angle, so -90 becomes -90 and then 270.
    return a < 0 ? a + 360.0 : a;
}

// Quarter turns counter-clockwise (1 to 3) copy pixels one by one.
TBitmap QuarterTurned(const TBitmap& source, int quarters) {
    const int w = source.Width(), h = source.Height();
    const bool across = quarters % 2 == 1;
    // Odd quarter counts swap width and height.
    TBitmap result(across ? h : w, across ? w : h, source.PixelFormat());
    std::vector<std::uint32_t*> rows(static_cast<std::size_t>(result.Height()));
    for (int y = 0; y < result.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = result.ScanLine(y);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = source.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            int tx = 0, ty = 0;
            switch (quarters) {
            case 1: // the top edge becomes the left edge, read bottom-up
                // For w = 3, h = 2, source (0, 0) goes to (0, 2): the top-left corner becomes the
                // bottom-left.
                tx = y;
                ty = w - 1 - x;
                break;
            case 2:
                tx = w - 1 - x;
                ty = h - 1 - y;
                break;
            default: // 3: the top edge becomes the right edge
                tx = h - 1 - y;
                ty = x;
                break;
            }
            rows[static_cast<std::size_t>(ty)][tx] = row[x];
        }
    }
    result.PixelsChanged();
    return result;
}

} // namespace

TBitmap UncoveredBitmap(int width, int height) {
    TBitmap bitmap(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::fill_n(bitmap.ScanLine(y), bitmap.Width(), 0u);
    bitmap.PixelsChanged();
    return bitmap;
}

TSize RotatedSize(int width, int height, double angleDegrees) {
    const double a = NormalAngle(angleDegrees) * std::numbers::pi / 180;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // Tiny remainders of the trigonometry must not add a pixel.
    const auto side = [](double v) { return static_cast<int>(std::ceil(v - 1e-6)); };
    // 100 x 50 at 90 degrees gives 50 x 100 despite cos leaving about 6e-17. At 45 degrees both
    // sides are 150 × 0.7071 = 106.07, rounded up to 107.
    return {side(width * c + height * s), side(width * s + height * c)};
}

TBitmap TRotateImage::RotatedBitmap() const {
    const int w = picture_.Width(), h = picture_.Height();
    if (w <= 0 || h <= 0)
        return TBitmap();
    const bool covered = picture_.PixelFormat() != TPixelFormat::pf32bit;
    TBitmap source = picture_;
    if (covered)
        source.SetPixelFormat(TPixelFormat::pf24bit);
    const double angle = NormalAngle(angle_);
    // Exact comparison works because NormalAngle turns 360 and -360 into 0.
    if (angle == 0)
        return source;
    if (angle == 90 || angle == 180 || angle == 270)
        return QuarterTurned(source, static_cast<int>(angle / 90));

    const TSize size = RotatedSize(w, h, angle);
    TBitmap result = covered ? TBitmap(size.Cx, size.Cy) : UncoveredBitmap(size.Cx, size.Cy);
    cairo_t* cr = result.Canvas().Handle();
    cairo_save(cr);
    // The canvas's own transform and clip are cleared so they cannot shift or cut the drawing;
    // cairo_restore puts them back.
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    // Centre on centre; a negative angle turns counter-clockwise on a page
    // whose y axis grows downward.
    cairo_translate(cr, size.Cx / 2.0, size.Cy / 2.0);
    cairo_rotate(cr, -angle * std::numbers::pi / 180);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    cairo_set_source_surface(cr, source.Surface(), 0, 0);
    // Nearest sampling copies source colours without blending neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    // Flushed so the drawing is written to the pixels before the bitmap is returned.
    cairo_surface_flush(result.Surface());
    return result;
}

} // namespace platform::canvas
