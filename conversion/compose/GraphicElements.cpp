// Placing the template's shape, image and barcode elements: each one gives
// one layer on the current page, named and located as the text elements are.
#include "conversion/UDmMotore.h"

namespace conversion {
namespace {

char KindOf(const TComposedElement& element) {
    const std::string& name = element.Source.Name;
    return name.size() > 2 ? name[2] : ' ';
}

const TGraphicElementSpec& GraphicSpecOf(TComposedElement& element) {
    if (!element.Graphic)
        element.Graphic = ReadGraphicElement(element.Source);
    return *element.Graphic;
}

void PlaceGraphic(TDMMotore& engine, pageengine::TZorvPaintBox& box, char kind,
                  const TGraphicElementSpec& attrs, const std::string& name,
                  const pageengine::TLocation& location, const std::string& text) {
    if (kind == 's')
        engine.CreateShapeLayer(box, name, location, attrs.Brush, attrs.Pen, attrs.SH, attrs.A);
    else if (kind == 'i')
        engine.CreateImageLayer(box, name, location, attrs.RI, attrs.TR, attrs.A);
    else if (kind == 'b')
        engine.CreateBarcodeLayer(box, name, text, location, attrs.A);
}

} // namespace

void TDMMotore::PlaceGraphicMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                          TComposedElement& element) {
    const TGraphicElementSpec& attrs = GraphicSpecOf(element);
    const char kind = KindOf(element);
    const std::string text =
        kind == 'b' ? ExtractField(pageLines, attrs.ST, attrs.SL, attrs.SR) : std::string();
    PlaceGraphic(*this, box, kind, attrs, attrs.N, attrs.Place, text);
}

void TDMMotore::PlaceGraphicDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, double y,
                                          int rowIndex, TComposedElement& element) {
    const TGraphicElementSpec& attrs = GraphicSpecOf(element);
    const char kind = KindOf(element);
    const std::string text = kind == 'b' ? CutLineField(line, attrs.SL, attrs.SR) : std::string();
    PlaceGraphic(*this, box, kind, attrs, DetailLayerName(rowIndex, attrs.N),
                 DetailLocation(attrs.Place, y, attrs.Offset), text);
}

} // namespace conversion
