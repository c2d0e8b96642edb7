/*
 * Paints a module matrix on a canvas: it fills the control's rectangle in the back colour, then
 * fills one square per module, in the bar colour when dark. The offsets move the whole picture,
 * and the margin moves only the modules.
 */
#include "fbarcode/ecc200/Ecc200Painting.h"

#include "platform/canvas/Canvas.h"

#include <array>

namespace fbarcode {

using platform::canvas::TCanvas;
using platform::canvas::TColor;
using platform::canvas::TPoint;

namespace {

// Pen and brush share the colour, so the polygon is outlined and filled alike.
void UseColour(TCanvas& canvas, TColor colour) {
    canvas.Pen().SetColor(colour);
    canvas.Brush().SetColor(colour);
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
}

} // namespace

void PaintEcc200Modules(TCanvas& canvas, const TModuleMatrix& matrix, const TEcc200Look& look) {
    UseColour(canvas, look.BackColor);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(platform::canvas::TPenStyle::psSolid);
    const int x0 = look.OffsetX;
    const int y0 = look.OffsetY;
    // The four corners of the Width x Height rectangle at the offsets, clockwise from the top
    // left.
    const std::array<TPoint, 4> area{TPoint{x0, y0}, TPoint{x0 + look.Width, y0},
                                     TPoint{x0 + look.Width, y0 + look.Height}, TPoint{x0, y0 + look.Height}};
    canvas.Polygon(area);

    const int left = look.Margin + look.OffsetX;
    const int top = look.Margin + look.OffsetY;
    // One fill per module, a single pixel when a module is one pixel.
    for (int row = 0; row < matrix.Rows(); ++row) {
        for (int column = 0; column < matrix.Columns(); ++column) {
            // Get takes the column first, then the row; light modules are painted too, over the
            // background.
            const TColor colour = matrix.Get(column, row) ? look.BarColor : look.BackColor;
            canvas.Brush().SetColor(colour);
            // With PixelsDot 4 and Margin 30, column 2 starts at x = 30 + OffsetX + 8.
            const int x = left + column * look.PixelsDot;
            const int y = top + row * look.PixelsDot;
            canvas.FillRect({x, y, x + look.PixelsDot, y + look.PixelsDot});
        }
    }
    canvas.Brush().SetColor(look.BackColor);
    canvas.Pen().SetColor(0x0000FF);
}

} // namespace fbarcode
