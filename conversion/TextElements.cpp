// Placing the template's elements for one page: field and fixed-text elements
// become text layers of the current page; shape, image and barcode elements
// are checked and left out here.
#include "conversion/TemplateValues.h"
#include "conversion/UDmMotore.h"
#include "core/NumberText.h"

#include <cstdio>

namespace conversion {
namespace {

// The kinds that are composed as text; all other kinds are left out.
bool IsTextKind(const std::string& name) {
    return name == "__f" || name == "__t" || name == "__fd" || name == "__td";
}

// "@", the row index in at least three digits, "@" and the element's name.
std::string DetailLayerName(int rowIndex, const std::string& name) {
    // For example, row 7 and name "X" give "@007@X", and row 1234 gives "@1234@X".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", rowIndex);
    return "@" + std::string(digits) + "@" + name;
}

// The text spec is read once from the source and then cached on the element.
const TTextElementSpec& TextSpecOf(TComposedElement& element) {
    if (!element.Text)
        element.Text = ReadTextElement(element.Source);
    return *element.Text;
}

// Shapes, images and barcodes are not composed here: said once per template.
void LeaveOut(TDMMotore& engine, TComposedElement& element) {
    // The Announced flag limits the debug message to once for each element.
    if (element.Announced)
        return;
    element.Announced = true;
    engine.DebugLog("Elemento " + element.Source.Name + " " + element.Source.Attribute("N") +
                    " non composto: forme, immagini e codici a barre non sono disponibili");
}

} // namespace

// Adds a text layer to the box's current page. rowType goes into ExportNumber, so master layers
// carry 0 and detail layers carry their row type.
pageengine::TZorvGraphicText&
TDMMotore::CreateTextLayer(pageengine::TZorvPaintBox& box, const std::string& name, const std::string& text,
                           const pageengine::TLocation& location, const pageengine::TSourceRect& sourceRect,
                           const platform::canvas::TFont& font, int angle, int dilatation, bool visible,
                           bool trimText, bool fillWithZero, unsigned char alignment, int rowType) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, box.PageIndex());
    layer.Name = name;
    layer.Location = location;
    layer.DragCursor = pageengine::crDrag;
    layer.NoDragCursor = pageengine::crNoDrop;
    layer.Visible = visible;
    layer.SetFont(font); // the layer's height now follows the font
    layer.SourceRect = sourceRect;
    layer.Angle = static_cast<float>(angle);
    layer.SetDilatation(dilatation);
    layer.TrimText = trimText;
    layer.FillWithZero = fillWithZero;
    layer.SetText(text);
    layer.Alignment = alignment;
    layer.ExportNumber = rowType;
    return layer;
}

// A "__f" element takes its text from the page lines at row ST between SL and SR, with visibility,
// trimming and zero fill from its spec. Every other text kind shows its fixed text TX, is always
// visible, and has no trimming or zero fill.
void TDMMotore::PlaceMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                   TComposedElement& element) {
    const std::string& kind = element.Source.Name;
    if (!IsTextKind(kind)) {
        CheckOtherElement(element.Source);
        LeaveOut(*this, element);
        return;
    }
    const TTextElementSpec& spec = TextSpecOf(element);
    if (kind == "__f") {
        CreateTextLayer(box, spec.N, ExtractField(pageLines, spec.ST, spec.SL, spec.SR), spec.Place,
                        {spec.SL, spec.ST, spec.SR, spec.SB}, spec.Font, spec.A, spec.Dilatation,
                        spec.Visible, spec.TrimText, spec.FillWithZero, spec.Alignment, 0);
    } else {
        CreateTextLayer(box, spec.N, spec.TX, spec.Place, {}, spec.Font, spec.A, spec.Dilatation, true, false,
                        false, spec.Alignment, 0);
    }
}

void TDMMotore::PlaceDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, int rowType,
                                   double y, int rowIndex, TComposedElement& element) {
    // The RT attribute is read once and cached, so only the first call parses it.
    if (!element.RowType)
        element.RowType = core::StrToInt(element.Source.Attribute("RT"));
    if (*element.RowType != rowType)
        return;
    const std::string& kind = element.Source.Name;
    if (!IsTextKind(kind)) {
        CheckOtherElement(element.Source);
        ReadIntegerOr(element.Source, "OF", 0);
        LeaveOut(*this, element);
        return;
    }
    const TTextElementSpec& spec = TextSpecOf(element);
    // The row index in the name keeps the layers of one element on different rows distinct.
    const std::string name = DetailLayerName(rowIndex, spec.N);
    const double top = y + spec.Offset;
    // The element is moved down to the row and keeps its height. For example, Place Top 10 and
    // Bottom 14, with y 100 and Offset 2, give 102 to 106.
    const pageengine::TLocation location{spec.Place.Left, top, spec.Place.Right,
                                         top + (spec.Place.Bottom - spec.Place.Top)};
    // A "__fd" element cuts its text from the current line between SL and SR. Other kinds show TX.
    if (kind == "__fd") {
        CreateTextLayer(box, name, CutLineField(line, spec.SL, spec.SR), location,
                        {spec.SL, spec.ST, spec.SR, spec.SB}, spec.Font, spec.A, spec.Dilatation,
                        spec.Visible, false, false, spec.Alignment, rowType);
    } else {
        CreateTextLayer(box, name, spec.TX, location, {}, spec.Font, spec.A, spec.Dilatation, true, false,
                        false, spec.Alignment, rowType);
    }
}

} // namespace conversion
