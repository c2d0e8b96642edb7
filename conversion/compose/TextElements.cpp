// Placing the template's elements for one page: field and fixed-text elements
// become text layers of the current page; shape, image and barcode elements
// are placed by GraphicElements.cpp.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateElementKinds.h"
#include "conversion/templates/TemplateValues.h"
#include "core/NumberText.h"

#include <utility>

namespace conversion {
namespace {

// Whether the element places a text layer; the others are placed by
// GraphicElements.cpp.
bool PlacesText(const TComposedElement& element) {
    // Only the Text kind yields a text layer; RichText goes to the graphic placement together with
    // shapes, images and barcodes.
    switch (element.Kind->Layer) {
    case pageengine::TLayerKind::Text:
        return true;
    case pageengine::TLayerKind::Shape:
    case pageengine::TLayerKind::Image:
    case pageengine::TLayerKind::Barcode:
    case pageengine::TLayerKind::RichText:
        return false;
    }
    // A kind value outside the listed cases is treated as graphic.
    return false;
}

// The spec is read from the element's source on first use and cached in element.Text. Every later
// page and row reuses it, so later changes to Source are not seen.
const TTextElementSpec& TextSpecOf(TComposedElement& element) {
    if (!element.Text)
        element.Text = ReadTextElement(element.Source);
    return *element.Text;
}

} // namespace

pageengine::TZorvGraphicText&
TDMMotore::CreateTextLayer(pageengine::TZorvPaintBox& box, const std::string& name, std::string text,
                           const pageengine::TLocation& location, const pageengine::TSourceRect& sourceRect,
                           const platform::canvas::TFont& font, int angle, int dilatation, bool visible,
                           bool trimText, bool fillWithZero, unsigned char alignment, int rowType) {
    // The layer goes on the box's current page, so AddPage must come before the page's elements
    // are placed.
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
    layer.SetText(std::move(text));
    layer.Alignment = alignment;
    // ExportNumber carries the row type: 0 for page-level elements and for direct print, the
    // detected type for detail rows.
    layer.ExportNumber = rowType;
    return layer;
}

// Non-text kinds go to PlaceGraphicMasterElement. Spool-sourced text is extracted from the page
// within rows from ST and columns SL to SR, and that area is kept as the source rectangle. Fixed
// text uses TX with an empty source rectangle and is always visible, untrimmed and not
// zero-filled.
void TDMMotore::PlaceMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                   TComposedElement& element) {
    if (!PlacesText(element)) {
        PlaceGraphicMasterElement(box, pageLines, element);
        return;
    }
    const TTextElementSpec& attrs = TextSpecOf(element);
    if (element.Kind->FromSpool) {
        CreateTextLayer(box, attrs.N, ExtractField(pageLines, attrs.ST, attrs.SL, attrs.SR), attrs.Place,
                        {attrs.SL, attrs.ST, attrs.SR, attrs.SB}, attrs.Font, attrs.A, attrs.Dilatation,
                        attrs.Visible, attrs.TrimText, attrs.FillWithZero, attrs.Alignment, 0);
    } else {
        CreateTextLayer(box, attrs.N, attrs.TX, attrs.Place, {}, attrs.Font, attrs.A, attrs.Dilatation, true,
                        false, false, attrs.Alignment, 0);
    }
}

void TDMMotore::PlaceDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, int rowType,
                                   double y, int rowIndex, TComposedElement& element) {
    // The element's row type is parsed once from its "RT" attribute and cached, so each row
    // compares only two ints.
    if (!element.RowType)
        element.RowType = core::StrToInt(element.Source.Attribute("RT"));
    // An element appears only on rows whose detected type equals its own.
    if (*element.RowType != rowType)
        return;
    if (!PlacesText(element)) {
        PlaceGraphicDetailElement(box, line, y, rowIndex, element);
        return;
    }
    const TTextElementSpec& attrs = TextSpecOf(element);
    // The name includes the row index, so each row's layer has its own name. The location is the
    // element's place shifted to the row's y plus its Offset.
    const std::string name = DetailLayerName(rowIndex, attrs.N);
    const pageengine::TLocation location = DetailLocation(attrs.Place, y, attrs.Offset);
    if (element.Kind->FromSpool) {
        // Detail text is cut from this one line between SL and SR. Visible is honoured, but
        // trimming and zero fill are always off here, unlike page-level elements.
        CreateTextLayer(box, name, CutLineField(line, attrs.SL, attrs.SR), location,
                        {attrs.SL, attrs.ST, attrs.SR, attrs.SB}, attrs.Font, attrs.A, attrs.Dilatation,
                        attrs.Visible, false, false, attrs.Alignment, rowType);
    } else {
        CreateTextLayer(box, name, attrs.TX, location, {}, attrs.Font, attrs.A, attrs.Dilatation, true, false,
                        false, attrs.Alignment, rowType);
    }
}

} // namespace conversion
