#pragma once
// The 8 x 8 hatch patterns of the hatched brush styles.
#include "platform/canvas/Brush.h"

namespace platform::canvas {

// Whether device pixel (x, y) belongs to the hatch of a hatched style.
inline bool HatchPixel(TBrushStyle style, int x, int y) {
    const int u = ((x % 8) + 8) % 8;
    const int v = ((y % 8) + 8) % 8;
    const bool horizontal = v == 0;
    const bool vertical = u == 0;
    const bool forward = u == v;      // top-left to bottom-right
    const bool backward = u + v == 7; // bottom-left to top-right
    switch (style) {
    case TBrushStyle::bsHorizontal:
        return horizontal;
    case TBrushStyle::bsVertical:
        return vertical;
    case TBrushStyle::bsFDiagonal:
        return forward;
    case TBrushStyle::bsBDiagonal:
        return backward;
    case TBrushStyle::bsCross:
        return horizontal || vertical;
    case TBrushStyle::bsDiagCross:
        return forward || backward;
    default:
        return false;
    }
}

} // namespace platform::canvas
