/*
 * Implements the text layer's shown text, painting, turned hit testing, selection and copying.
 * Text() derives what is shown from the stored text. Paint hands that text to the paint box's
 * AngleTextOut with the rounded corner, the angle in tenths of a degree, the dilatation, the width
 * and alignment, and LastTextWidth and LastLineCount, which the PDF justification reads later.
 * Both clone methods fill the copy from AssignBase, then CopyInto. CloneTransformed then moves the
 * copy and adds its turn to the angle.
 */
#include "pageengine/layers/text/ZorvGraphicText.h"

#include "core/Rounding.h"
#include "core/Text.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerClone.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/LayerMouse.h"

#include <cmath>
#include <numbers>

namespace pageengine {

TZorvGraphicText::TZorvGraphicText(TZorvPaintBox& owner, int pageIndex)
    : TCustomZorvGraphic(owner, pageIndex) {
    DragMode = dmMove | dmHorizontalEdges;
}

std::string TZorvGraphicText::Text() const {
    std::string text = TrimText ? core::Trim(text_) : text_;
    if (FillWithZero)
        std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

void TZorvGraphicText::Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    const double x0 = Location.Left - offsetX;
    const double y0 = Location.Top + pageTop - offsetY;
    // The canvas brush is set clear so the text is drawn without a filled background.
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsClear);
    canvas.Font().SetColor(Font().Color());
    // The angle goes in tenths of a degree, so 45.5 becomes 455.
    ZorvPaintBox->AngleTextOut(
        canvas, core::RoundToInt(x0), core::RoundToInt(y0), core::RoundToInt(Angle * 10.0), Dilatation(),
        core::RoundToInt(Location.Right - Location.Left), Alignment, Text(), LastTextWidth, LastLineCount);
}

bool TZorvGraphicText::PtInLayer(int x, int y) {
    TLocation r;
    ScreenRect(r);
    // The point is taken relative to the rectangle's top-left corner and turned about it before a
    // plain rectangle test. At angle 0 it is the usual test, and points exactly on an edge count
    // as outside.
    const double dx = x - r.Left;
    const double dy = y - r.Top;
    const double a = Angle * std::numbers::pi / 180;
    const double turnedX = r.Left + dx * std::cos(a) - dy * std::sin(a);
    const double turnedY = r.Top + dx * std::sin(a) + dy * std::cos(a);
    return r.Left < turnedX && turnedX < r.Right && r.Top < turnedY && turnedY < r.Bottom;
}

void TZorvGraphicText::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomZorvGraphic::MouseDown(button, shift, x, y);
    SelectOnMouseDown(*this, shift);
}

void TZorvGraphicText::CopyInto(TZorvGraphicText& target) const {
    target.text_ = text_;
    target.Angle = Angle;
    target.dilatation_ = dilatation_;
    target.TrimText = TrimText;
    target.FillWithZero = FillWithZero;
    target.Alignment = Alignment;
    target.DataSetIndex = DataSetIndex;
}

TCustomZorvGraphic* TZorvGraphicText::Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) {
    auto& copy = NewLayer<TZorvGraphicText>(owner, pageIndex);
    AssignBase(copy);
    // An empty name leaves whatever name AssignBase gave the copy.
    if (!name.empty())
        copy.Name = name;
    CopyInto(copy);
    return &copy;
}

TCustomZorvGraphic* TZorvGraphicText::CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix,
                                                       int pageIndex, double dx, double dy, double angle) {
    auto& copy = NewLayer<TZorvGraphicText>(owner, pageIndex);
    AssignBase(copy);
    copy.Name = namePrefix + Name;
    CopyInto(copy);
    copy.SetLocation(TransformedLocation(*this, dx, dy, angle));
    // The turn adds to the source's angle, e.g. 30 plus 60 gives 90. It replaces the angle
    // CopyInto copied just before.
    copy.Angle = static_cast<float>(Angle + angle);
    return &copy;
}

std::optional<TLayerKind> TZorvGraphicText::Kind() const {
    return TLayerKind::Text;
}

} // namespace pageengine
