#pragma once
// What the shape, image and barcode layers share when they copy themselves:
// the fields a copy takes over and the turned and moved location of a
// transformed copy.
#include "pageengine/layers/CustomZorvGraphic.h"

namespace pageengine {

// Font, pen and brush, then the location, Visible and the three cursors.
// The font goes first so that its change cannot refit the copied location:
// a copy keeps its source's size.
void CopyCloneFields(TCustomZorvGraphic& source, TCustomZorvGraphic& copy);

// The source's location with its top-left corner turned counter-clockwise by
// angle degrees about the page origin and moved by dx, dy; the size stays.
TLocation TransformedLocation(const TCustomZorvGraphic& source, double dx, double dy, double angle);

} // namespace pageengine
