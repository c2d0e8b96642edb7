#pragma once
// Bitmaps the painter drew, made ready for the decoders.
#include "fbarcode/support/Decoders.h"
#include "platform/canvas/Bitmap.h"

namespace fbarcode::testing {

// The bitmap in grey, every pixel enlarged to scale x scale, inside a white
// margin of quiet pixels (counted after enlarging) on every side.
TGreyBitmap GreyWithQuietZone(const platform::canvas::TBitmap& bitmap, int scale = 1, int quiet = 0);

} // namespace fbarcode::testing
