#pragma once
// Moving a layer that a script hands to a list: a layer belongs to exactly one
// page, so it is taken off the page that holds it first. Only pages of the
// layer's own document take it: a layer on a page that outlived its document
// would point at a freed document.
#include "pageengine/layers/CustomZorvGraphic.h"

#include <memory>

namespace pageengine {

class TLayerList;

// Takes layer off its page so that it can join list. Raises when list is not
// a page of the layer's document.
std::unique_ptr<TCustomZorvGraphic> TakeLayerFor(TCustomZorvGraphic& layer, TLayerList& list);

// The layer now lies on list: its page index follows.
void SettleLayer(TCustomZorvGraphic& layer, const TLayerList& list);

} // namespace pageengine
