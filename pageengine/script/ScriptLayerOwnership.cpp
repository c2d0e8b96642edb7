/*
 * Moves a layer onto a page of its own document. TakeLayerFor extracts the layer from whichever
 * page holds it, and SettleLayer then records the target page's index on the layer.
 */
#include "pageengine/script/ScriptLayerOwnership.h"

#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

std::unique_ptr<TCustomZorvGraphic> TakeLayerFor(TCustomZorvGraphic& layer, TLayerList& list) {
    TZorvPaintBox* box = layer.ZorvPaintBox;
    if (!box || list.Owner != box || box->Pages.IndexOf(&list) < 0)
        throw core::Exception("A layer can only be put on a page of its own document");
    for (const auto& page : box->Pages)
        if (auto taken = page->Extract(&layer))
            return taken;
    throw core::Exception("The layer lies on no page of its document");
}

void SettleLayer(TCustomZorvGraphic& layer, const TLayerList& list) {
    // A list with no owner, or one that is not among its owner's pages, leaves PageIndex
    // unchanged.
    const int index = list.Owner ? list.Owner->Pages.IndexOf(&list) : -1;
    if (index >= 0)
        layer.PageIndex = index;
}

} // namespace pageengine
