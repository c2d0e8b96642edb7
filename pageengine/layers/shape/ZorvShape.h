#pragma once
// The shape layer: one of 24 figures drawn in the layer's rectangle, lines
// with the layer's pen and interiors and backgrounds with its brush.
#include "pageengine/layers/CustomZorvGraphic.h"

#include <cstdint>

namespace pageengine {

// The figures a shape layer draws; any other value draws nothing.
enum TShapeFigure : std::uint8_t {
    sfLeftEdge = 0,
    sfBottomEdge = 1,
    sfRightEdge = 2,
    sfTopEdge = 3,
    sfLeftTop = 4,
    sfLeftBottom = 5,
    sfTopRight = 6,
    sfRightBottom = 7,
    sfTopBottom = 8,
    sfLeftRight = 9,
    sfOpenBottom = 10,
    sfOpenLeft = 11,
    sfOpenTop = 12,
    sfOpenRight = 13,
    sfRectangle = 14,
    sfCylinder = 15,
    sfRoundRect = 16,
    sfParallelogram = 17,
    sfEllipse = 18,
    sfCircle = 19,
    sfDiamond = 20,
    sfArc = 21,
    sfRisingDiagonal = 22,
    sfFallingDiagonal = 23,
};

// The box a figure is drawn in, and what the circle and the PDF ellipses
// measure: the width and height of the unturned location.
struct TShapeBox {
    double L = 0, T = 0, R = 0, B = 0;
    double LayerWidth = 0, LayerHeight = 0;
};

class TZorvShape : public TCustomZorvGraphic {
public:
    // A rectangle outlined with the pen and not filled (clear brush).
    TZorvShape(TZorvPaintBox& owner, int pageIndex);

    std::uint8_t ShapeType() const { return shapeType_; }
    // Stores the figure; nothing is repainted.
    void SetShapeType(std::uint8_t value) { shapeType_ = value; }
    // The corner ellipse of the rounded rectangle; CurveHeight is also its
    // corner radius in PDF.
    std::int32_t CurveWidth = 10;
    std::int32_t CurveHeight = 10;

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void PDF() override;
    std::optional<TLayerKind> Kind() const override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;
    bool PtInLayer(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Copies keep their source's size and start unturned.
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix, int pageIndex,
                                         double dx, double dy, double angle) override;

private:
    // The drawing box from a top-left corner given for the location's; a
    // layer at exactly 90 degrees draws in its box turned a quarter turn
    // counter-clockwise about that corner, the figure itself unturned.
    TShapeBox DrawingBox(double left, double top) const;
    TZorvShape& CopyTo(TZorvPaintBox& owner, int pageIndex);

    std::uint8_t shapeType_ = sfRectangle;
};

// Draws a figure on a canvas whose pen and brush are the layer's.
void PaintShapeFigure(platform::canvas::TCanvas& canvas, std::uint8_t figure, const TShapeBox& box,
                      int curveWidth, int curveHeight);

} // namespace pageengine
