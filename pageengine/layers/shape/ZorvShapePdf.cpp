// The shape layer in PDF: lines, boxes, rounded boxes and ellipses; the
// cylinder, parallelogram, diamond and arc have no PDF form.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/shape/ShapeEdges.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/canvas/Color.h"

#include <algorithm>

namespace pageengine {

namespace {

using platform::pdf::BoxMode;

// Converts a canvas colour to RGB and hands the setter each channel as a fraction of 255, so white
// gives 1, 1, 1.
void SetColour(platform::canvas::TColor colour, auto setter) {
    const auto rgb = platform::canvas::ColorToRGB(colour);
    setter(platform::canvas::GetRValue(rgb) / 255.0, platform::canvas::GetGValue(rgb) / 255.0,
           platform::canvas::GetBValue(rgb) / 255.0);
}

} // namespace

void TZorvShape::PDF() {
    auto& pdf = *ZorvPaintBox->PdfDocument;
    SetColour(Pen().Color(), [&](double r, double g, double b) { pdf.SetLineColour(r, g, b); });
    SetColour(Brush().Color(), [&](double r, double g, double b) { pdf.SetFillColour(r, g, b); });
    pdf.SetLineWidth(Pen().Width());
    BoxMode mode = BoxMode::FillAndOutline;
    // A clear brush is tested first, so with both brush and pen clear the box is still outlined.
    // Fill results only from a clear pen with a brush that is not clear.
    if (Brush().Style() == platform::canvas::TBrushStyle::bsClear)
        mode = BoxMode::Outline;
    else if (Pen().Style() == platform::canvas::TPenStyle::psClear)
        mode = BoxMode::Fill;

    // The box starts at the location's own corner, without the scroll and page offsets that Paint
    // applies.
    const TShapeBox box = DrawingBox(Location.Left, Location.Top);
    // Line figures: no background, and the lines even with a clear pen.
    for (const TCornerChain& chain : FigureChains(shapeType_)) {
        // Each chain joins its corners in order, so n points draw n - 1 lines, and a chain of
        // fewer than two points draws none.
        for (int i = 1; i < chain.Count; ++i) {
            const auto [x1, y1] = CornerOf(box, chain.Points[i - 1]);
            const auto [x2, y2] = CornerOf(box, chain.Points[i]);
            pdf.DrawLine(x1, y1, x2, y2);
        }
    }
    // The width and height are one less than the box's span, so a box from 10 to 110 is drawn 99
    // wide.
    const double width = box.R - box.L - 1;
    const double height = box.B - box.T - 1;
    const double centreX = box.L + box.LayerWidth / 2;
    const double centreY = box.T + box.LayerHeight / 2;
    switch (shapeType_) {
    case sfRectangle:
        pdf.DrawBox(mode, box.L, box.T, width, height);
        break;
    case sfRoundRect:
        pdf.DrawRoundedBox(mode, CurveHeight, box.L, box.T, width, height);
        break;
    case sfEllipse:
        pdf.DrawEllipse(mode, centreX, centreY, width, height);
        break;
    case sfCircle: {
        // The circle's diameter is the smaller layer side, e.g. 80 for a 120 by 80 layer, centred
        // like the ellipse.
        const double d = std::min(box.LayerWidth, box.LayerHeight);
        pdf.DrawEllipse(mode, centreX, centreY, d, d);
        break;
    }
    // Other figures add nothing here beyond the chain lines drawn above.
    default:
        break;
    }
}

} // namespace pageengine
