// Placing the template's shape, image and barcode elements: each one gives
// one layer on the current page, named and located as the text elements are.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateElementKinds.h"

namespace conversion {
namespace {

// Attributes are read once and kept in element.Graphic. If the read throws, Graphic stays empty,
// so every later placement reads and throws again.
const TGraphicElementSpec& GraphicSpecOf(TComposedElement& element) {
    if (!element.Graphic)
        element.Graphic = ReadGraphicElement(element.Source, *element.Kind);
    return *element.Graphic;
}

// Only barcodes use text; text and rich-text kinds create no layer here.
void PlaceGraphic(TDMMotore& engine, pageengine::TZorvPaintBox& box, pageengine::TLayerKind kind,
                  const TGraphicElementSpec& attrs, const std::string& name,
                  const pageengine::TLocation& location, const std::string& text) {
    switch (kind) {
    case pageengine::TLayerKind::Shape:
        engine.CreateShapeLayer(box, name, location, attrs.Brush, attrs.Pen, attrs.SH, attrs.A);
        break;
    case pageengine::TLayerKind::Image:
        engine.CreateImageLayer(box, name, location, attrs.RI, attrs.TR, attrs.A);
        break;
    case pageengine::TLayerKind::Barcode:
        engine.CreateBarcodeLayer(box, name, text, location, attrs.A);
        break;
    case pageengine::TLayerKind::Text:
    case pageengine::TLayerKind::RichText:
        // Text elements are placed by TextElements.cpp; no element places rich text.
        break;
    }
}

} // namespace

// The text, needed only for FromSpool kinds, comes from page row ST between columns SL and SR. It
// is empty when that row is outside the page. Name and place are used exactly as written.
void TDMMotore::PlaceGraphicMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                          TComposedElement& element) {
    const TGraphicElementSpec& attrs = GraphicSpecOf(element);
    const std::string text =
        element.Kind->FromSpool ? ExtractField(pageLines, attrs.ST, attrs.SL, attrs.SR) : std::string();
    PlaceGraphic(*this, box, element.Kind->Layer, attrs, attrs.N, attrs.Place, text);
}

// The text is cut from the detail line itself. The layer is named per row, so rowIndex 3 and N
// "Logo" give "@003@Logo", and its top is y plus the element's offset.
void TDMMotore::PlaceGraphicDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, double y,
                                          int rowIndex, TComposedElement& element) {
    const TGraphicElementSpec& attrs = GraphicSpecOf(element);
    const std::string text = element.Kind->FromSpool ? CutLineField(line, attrs.SL, attrs.SR) : std::string();
    PlaceGraphic(*this, box, element.Kind->Layer, attrs, DetailLayerName(rowIndex, attrs.N),
                 DetailLocation(attrs.Place, y, attrs.Offset), text);
}

} // namespace conversion
