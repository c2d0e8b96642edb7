#pragma once
// Hit test and mouse selection shared by the layers that are edited as a
// whole rectangle.
#include "pageengine/layers/CustomZorvGraphic.h"

namespace pageengine {

// The point lies strictly inside the layer's rectangle in view coordinates.
bool PtInScreenRect(const TCustomZorvGraphic& layer, int x, int y);

// Selection on a mouse-down over the layer: nothing in a read-only document;
// Ctrl with the left button adds the layer to the selection, anything else
// makes it the only selected layer; then the document repaints.
void SelectOnMouseDown(TCustomZorvGraphic& layer, TShiftState shift);

} // namespace pageengine
