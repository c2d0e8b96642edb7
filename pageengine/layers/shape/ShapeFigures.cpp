// Painting of the shape layer's figures on a canvas.
#include "core/Rounding.h"
#include "pageengine/layers/shape/ShapeEdges.h"
#include "pageengine/layers/shape/ZorvShape.h"

#include <algorithm>
#include <array>

namespace pageengine {

namespace {

using core::RoundToInt;
using core::TruncToInt;
using platform::canvas::TBrushStyle;
using platform::canvas::TCanvas;
using platform::canvas::TPoint;

// The box rounded to whole pixels.
struct TPixelBox {
    int L, T, R, B;
};

// Each side is rounded on its own, so L 10.4 and R 20.6 give 10 and 21, a width of 11 pixels for
// 10.2.
TPixelBox Rounded(const TShapeBox& box) {
    return {RoundToInt(box.L), RoundToInt(box.T), RoundToInt(box.R), RoundToInt(box.B)};
}

// The background of the figures that draw lines only: the whole box in the
// brush, without outline, unless the brush is clear.
void FillBox(TCanvas& canvas, const TPixelBox& p) {
    if (canvas.Brush().Style() != TBrushStyle::bsClear)
        canvas.FillRect({p.L, p.T, p.R, p.B});
}

// Each chain begins with MoveTo, so the two chains of top-and-bottom or left-and-right are not
// joined.
void StrokeChains(TCanvas& canvas, const TShapeBox& box, std::span<const TCornerChain> chains) {
    for (const TCornerChain& chain : chains) {
        for (int i = 0; i < chain.Count; ++i) {
            const auto [x, y] = CornerOf(box, chain.Points[i]);
            if (i == 0)
                canvas.MoveTo(RoundToInt(x), RoundToInt(y));
            else
                canvas.LineTo(RoundToInt(x), RoundToInt(y));
        }
    }
}

// The top ellipse takes the upper quarter of the box and the bottom arc the lower quarter, and the
// sides run between their middle heights. For T 0 and B 100 this gives y1 25, ym1 12, y3 75 and
// ym3 87.
void PaintCylinder(TCanvas& canvas, const TShapeBox& box, const TPixelBox& p) {
    const int y1 = TruncToInt(3 * box.T / 4 + box.B / 4); // bottom of the top ellipse
    const int ym1 = TruncToInt((y1 + box.T) / 2);
    const int y3 = TruncToInt(3 * box.B / 4 + box.T / 4); // top of the bottom ellipse
    const int ym3 = TruncToInt(box.B - (box.B - y3) / 2);
    canvas.MoveTo(p.L, ym1);
    canvas.LineTo(p.L, ym3);
    // The right side is drawn at R - 1, one pixel inside the box's right bound.
    canvas.MoveTo(p.R - 1, ym3);
    canvas.LineTo(p.R - 1, ym1);
    canvas.Ellipse(p.L, p.T, p.R, y1);
    canvas.Arc(p.L, y3, p.R, p.B, p.L, ym3, p.R, ym3); // the lower half
}

// The diameter is the shorter side, and the circle is centred along the longer one. For width 100
// and height 60 this gives d 60, h 20 and v 0, so the circle spans L + 20 to L + 80.
void PaintCircle(TCanvas& canvas, const TShapeBox& box, const TPixelBox& p) {
    const double d = std::min(box.LayerWidth, box.LayerHeight);
    const int h = RoundToInt(std::max(0.0, box.LayerWidth - box.LayerHeight) / 2);
    const int v = RoundToInt(std::max(0.0, box.LayerHeight - box.LayerWidth) / 2);
    canvas.Ellipse(p.L + h, p.T + v, RoundToInt(d) + p.L + h, RoundToInt(d + v + box.T));
}

} // namespace

void PaintShapeFigure(TCanvas& canvas, std::uint8_t figure, const TShapeBox& box, int curveWidth,
                      int curveHeight) {
    const TPixelBox p = Rounded(box);
    // Line figures are filled and then stroked, and take none of the cases below.
    if (const auto chains = FigureChains(figure); !chains.empty()) {
        FillBox(canvas, p);
        StrokeChains(canvas, box, chains);
        return;
    }
    // Only the cylinder and the parallelogram get FillBox before drawing; the other figures here
    // are drawn by a single canvas call.
    switch (figure) {
    case sfRectangle:
        canvas.Rectangle(p.L, p.T, p.R, p.B);
        break;
    case sfCylinder:
        FillBox(canvas, p);
        PaintCylinder(canvas, box, p);
        break;
    case sfRoundRect:
        canvas.RoundRect(p.L, p.T, p.R, p.B, curveWidth, curveHeight);
        break;
    case sfParallelogram: {
        FillBox(canvas, p);
        // The top edge starts a quarter of the width in from the left and the bottom edge ends a
        // quarter in from the right: L 0 and R 100 give a top from 25 to 100 and a bottom from 0
        // to 75.
        const std::array<TPoint, 4> corners = {
            TPoint{RoundToInt(3 * box.L / 4 + box.R / 4), p.T}, TPoint{p.R, p.T},
            TPoint{RoundToInt(3 * box.R / 4 + box.L / 4), p.B}, TPoint{p.L, p.B}};
        canvas.Polygon(corners);
        break;
    }
    case sfEllipse:
        canvas.Ellipse(p.L, p.T, p.R, p.B);
        break;
    case sfCircle:
        PaintCircle(canvas, box, p);
        break;
    case sfDiamond: {
        // The middle is truncated, not rounded, so L 0 and R 15 put the top and bottom points at x
        // 7.
        const int mx = TruncToInt((box.L + box.R) / 2);
        const int my = TruncToInt((box.T + box.B) / 2);
        const std::array<TPoint, 4> corners = {TPoint{mx, p.T}, TPoint{p.L, my}, TPoint{mx, p.B},
                                               TPoint{p.R, my}};
        canvas.Polygon(corners);
        break;
    }
    case sfArc: {
        // Three quarters of the ellipse in the lower-left quarter, open at
        // the top.
        const int mx = RoundToInt((box.L + box.R) / 2);
        const int my = RoundToInt((box.T + box.B) / 2);
        canvas.Arc(p.L, my, mx, p.B, p.L, my, mx, my);
        break;
    }
    default:
        break; // no figure
    }
}

} // namespace pageengine
