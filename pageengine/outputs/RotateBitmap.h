#pragma once
// Turns a bitmap about its centre.
#include "platform/canvas/Bitmap.h"

namespace pageengine {

// dest becomes src turned by angle degrees, counter-clockwise as seen on the
// page, as large as the turned picture's bounding box; corners the picture
// does not cover take the first pixel of src's last row. A quarter turn is
// exact: dest(x, y) = src(w - 1 - y, x). A turn too small to move any pixel
// leaves a plain copy.
void RotateBitmap(const platform::canvas::TBitmap& src, platform::canvas::TBitmap& dest, int angle);

} // namespace pageengine
