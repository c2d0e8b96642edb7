/*
 * Implements the shape layer's painting, hit testing, selection and copying. Paint and PDF both
 * take their box from DrawingBox. Clone and CloneTransformed both build the copy through CopyTo.
 * CopyTo makes a new layer on the given page and brings over the common fields, then the figure
 * and curve sizes. The two clone methods differ only in how they name and place the copy.
 */
#include "pageengine/layers/shape/ZorvShape.h"

#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerClone.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/LayerMouse.h"

namespace pageengine {

TZorvShape::TZorvShape(TZorvPaintBox& owner, int pageIndex) : TCustomZorvGraphic(owner, pageIndex) {
    Brush().SetStyle(platform::canvas::TBrushStyle::bsClear);
}

TShapeBox TZorvShape::DrawingBox(double left, double top) const {
    TShapeBox box;
    box.LayerWidth = LayerWidth();
    box.LayerHeight = LayerHeight();
    const double width = Location.Right - Location.Left;
    const double height = Location.Bottom - Location.Top;
    // Only an angle of exactly 90 swaps width and height; 180, 270 or any other angle draws the
    // unturned box. Example: a 100 by 40 location with top-left (10, 200) gives L 10, T 100, R 50,
    // B 200.
    if (Angle == 90) {
        box.L = left;
        box.T = top - width;
        box.R = left + height;
        box.B = top;
    } else {
        box.L = left;
        box.T = top;
        box.R = left + width;
        box.B = top + height;
    }
    return box;
}

void TZorvShape::Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    // The horizontal scroll moves the corner left. The page top minus the vertical scroll moves it
    // down, putting it in canvas coordinates.
    const TShapeBox box = DrawingBox(Location.Left - offsetX, Location.Top + pageTop - offsetY);
    PaintShapeFigure(canvas, shapeType_, box, CurveWidth, CurveHeight);
}

bool TZorvShape::PtInLayer(int x, int y) {
    return PtInScreenRect(*this, x, y);
}

void TZorvShape::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomZorvGraphic::MouseDown(button, shift, x, y);
    SelectOnMouseDown(*this, shift);
}

TZorvShape& TZorvShape::CopyTo(TZorvPaintBox& owner, int pageIndex) {
    auto& copy = NewLayer<TZorvShape>(owner, pageIndex);
    CopyCloneFields(*this, copy);
    copy.shapeType_ = shapeType_;
    copy.CurveWidth = CurveWidth;
    copy.CurveHeight = CurveHeight;
    return copy;
}

TCustomZorvGraphic* TZorvShape::Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) {
    auto& copy = CopyTo(owner, pageIndex);
    // An empty name keeps the source's name, so the copy then shares it.
    copy.Name = name.empty() ? Name : name;
    return &copy;
}

TCustomZorvGraphic* TZorvShape::CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix,
                                                 int pageIndex, double dx, double dy, double angle) {
    auto& copy = CopyTo(owner, pageIndex);
    copy.Name = namePrefix + Name;
    copy.SetLocation(TransformedLocation(*this, dx, dy, angle));
    // The copy's Angle becomes the given turn itself; the source's own Angle is not added to it.
    copy.Angle = static_cast<float>(angle);
    return &copy;
}

std::optional<TLayerKind> TZorvShape::Kind() const {
    return TLayerKind::Shape;
}

} // namespace pageengine
