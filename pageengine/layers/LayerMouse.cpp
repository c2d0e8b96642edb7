/*
 * Hit test and mouse-down selection, both done through the layer's view rectangle and its owning
 * document.
 */
#include "pageengine/layers/LayerMouse.h"

#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

bool PtInScreenRect(const TCustomZorvGraphic& layer, int x, int y) {
    TLocation r;
    layer.ScreenRect(r);
    // The comparisons are strict, so a point exactly on an edge, such as x equal to r.Left, misses
    // the layer.
    return r.Left < x && x < r.Right && r.Top < y && y < r.Bottom;
}

void SelectOnMouseDown(TCustomZorvGraphic& layer, TShiftState shift) {
    auto& box = *layer.ZorvPaintBox;
    if (box.ReadOnly())
        return;
    // Ctrl without the left button replaces the selection.
    if ((shift & ssCtrl) && (shift & ssLeft))
        box.AddDragLayer(layer);
    else
        box.NewDragLayer(layer);
    box.Repaint();
}

} // namespace pageengine
