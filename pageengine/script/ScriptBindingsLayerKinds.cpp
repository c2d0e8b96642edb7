// The layer kinds for scripts: each row of kLayerKinds registered under its
// class name, in the table's order (a kind after the kind it derives from).
#include "pageengine/script/ScriptBindingSupport.h"

namespace pageengine::scriptbinding {

namespace {

void RegisterLayerKind(platform::script::TAdapterRegistry& adapter, const TLayerKindInfo& kind) {
    switch (kind.Kind) {
    case TLayerKind::Text:
        RegisterTextLayer(adapter, kind);
        break;
    case TLayerKind::Shape:
        RegisterShapeLayer(adapter, kind);
        break;
    case TLayerKind::Image:
        RegisterImageLayer(adapter, kind);
        break;
    case TLayerKind::Barcode:
        RegisterBarcodeLayer(adapter, kind);
        break;
    case TLayerKind::RichText:
        RegisterRichTextLayer(adapter, kind);
        break;
    }
}

} // namespace

void RegisterLayerKinds(platform::script::TAdapterRegistry& adapter) {
    for (const TLayerKindInfo& kind : kLayerKinds)
        RegisterLayerKind(adapter, kind);
}

} // namespace pageengine::scriptbinding
