#pragma once
// Which layers printing, the render pass and the exports take: visible ones
// whose print flag is set, never the view's selection frames.
#include "pageengine/layers/CustomZorvGraphic.h"

namespace pageengine {

inline bool ReachesOutput(const TCustomZorvGraphic& layer) {
    return layer.Visible && layer.Print && !layer.IsSelectionFrame();
}

} // namespace pageengine
