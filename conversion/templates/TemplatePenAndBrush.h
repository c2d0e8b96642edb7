#pragma once
// The pen and brush a template element describes: colours as 0x00BBGGRR,
// styles and modes as the ordinals of the canvas enumerations.
#include "platform/canvas/Brush.h"
#include "platform/canvas/Pen.h"

namespace conversion {

// A style or mode ordinal outside its enumeration raises core::ConvertError.
platform::canvas::TBrush TemplateBrush(int color, int style);
platform::canvas::TPen TemplatePen(int color, int style, int mode, int width);

} // namespace conversion
