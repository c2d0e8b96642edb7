// Placing the template's shape, image and barcode elements: each one gives
// one layer on the current page, named and located as the text elements are.
#include "conversion/UDmMotore.h"

namespace conversion {
namespace {

// The third character of the name picks the kind; a name shorter than three characters gives ' ',
// which PlaceGraphic ignores.
char KindOf(const TComposedElement& element) {
    const std::string& name = element.Source.Name;
    return name.size() > 2 ? name[2] : ' ';
}

// The spec is read at the first placement and kept in the element, so later placements reuse it
// and a malformed attribute raises only the first time.
const TGraphicElementSpec& GraphicSpecOf(TComposedElement& element) {
    if (!element.Graphic)
        element.Graphic = ReadGraphicElement(element.Source);
    return *element.Graphic;
}

void PlaceGraphic(TDMMotore& engine, pageengine::TZorvPaintBox& box, char kind,
                  const TGraphicElementSpec& spec, const std::string& name,
                  const pageengine::TLocation& location, const std::string& text) {
    // Any kind other than 's', 'i' or 'b' places no layer.
    if (kind == 's')
        engine.CreateShapeLayer(box, name, location, spec.Brush, spec.Pen, spec.SH, spec.A);
    else if (kind == 'i')
        engine.CreateImageLayer(box, name, location, spec.RI, spec.TR, spec.A);
    else if (kind == 'b')
        engine.CreateBarcodeLayer(box, name, text, location, spec.A);
}

} // namespace

// Master elements keep the name and location as written. A barcode's text is taken from the page
// lines at ST, SL and SR.
void TDMMotore::PlaceGraphicMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                          TComposedElement& element) {
    const TGraphicElementSpec& spec = GraphicSpecOf(element);
    const char kind = KindOf(element);
    const std::string text = kind == 'b' ? ExtractField(pageLines, spec.ST, spec.SL, spec.SR) : std::string();
    PlaceGraphic(*this, box, kind, spec, spec.N, spec.Place, text);
}

// The barcode text is cut from this detail line between SL and SR. The layer name includes the row
// index, and the location is shifted by y and the element's Offset.
void TDMMotore::PlaceGraphicDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, double y,
                                          int rowIndex, TComposedElement& element) {
    const TGraphicElementSpec& spec = GraphicSpecOf(element);
    const char kind = KindOf(element);
    const std::string text = kind == 'b' ? CutLineField(line, spec.SL, spec.SR) : std::string();
    PlaceGraphic(*this, box, kind, spec, DetailLayerName(rowIndex, spec.N),
                 DetailLocation(spec.Place, y, spec.Offset), text);
}

} // namespace conversion
