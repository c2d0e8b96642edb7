/*
 * Creates a layer of a given kind by passing the class that kind maps to into NewLayer.
 */
#include "pageengine/layers/LayerKinds.h"

#include "core/Exception.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <string>

namespace pageengine {

TCustomZorvGraphic& NewLayerOfKind(TZorvPaintBox& document, TLayerKind kind, int pageIndex) {
    switch (kind) {
    case TLayerKind::Text:
        return NewLayer<TZorvGraphicText>(document, pageIndex);
    case TLayerKind::Shape:
        return NewLayer<TZorvShape>(document, pageIndex);
    case TLayerKind::Image:
        return NewLayer<TZorvImage>(document, pageIndex);
    case TLayerKind::Barcode:
        return NewLayer<TZorvBarcode>(document, pageIndex);
    case TLayerKind::RichText:
        return NewLayer<TZorvRichText>(document, pageIndex);
    }
    // Reached only for a value outside the enumerators, such as a byte 7 cast to the kind, which
    // gives "Unknown layer kind 7".
    throw core::Exception("Unknown layer kind " + std::to_string(static_cast<int>(kind)));
}

} // namespace pageengine
