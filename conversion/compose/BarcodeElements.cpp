// The barcode layer of a template's barcode element. The symbol type is the
// layer's own (Code 39), and the symbol is the one of the layer as it is
// made, drawn when first wanted: a document only exported to PDF writes it
// as vector bars and never needs the picture.
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"

namespace conversion {

pageengine::TZorvBarcode& TDMMotore::CreateBarcodeLayer(pageengine::TZorvPaintBox& box,
                                                        const std::string& name, const std::string& text,
                                                        const pageengine::TLocation& location, int angle) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvBarcode>(box, -1);
    layer.Name = name;
    layer.SetLocation(location);
    layer.Text = text;
    layer.Angle = static_cast<float>(angle);
    try {
        layer.DrawBarcodeWhenWanted();
    } catch (const core::Exception&) {
        // A text the painter cannot draw leaves the layer without a symbol.
    }
    return layer;
}

} // namespace conversion
