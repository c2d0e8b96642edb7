// The view's mouse handling: the layer under the mouse, mouse events passed
// on to layers (selection frames move and resize their targets this way),
// clicks, and the external drag of the selection with its two hooks.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"

#include <algorithm>
#include <exception>

namespace pageengine {

// Returns null for any index outside the current page, -1 included, so callers may pass HotLayer
// or PressedLayer unchecked.
TCustomZorvGraphic* TZorvPaintBox::CurrentPageLayer(int index) const {
    const TLayerList& page = Page(pageIndex_);
    return index >= 0 && index < page.Count() ? &page.Items(index) : nullptr;
}

int TZorvPaintBox::LayerIndexAt(int x, int y) const {
    const TLayerList& page = Page(pageIndex_);
    // Runs from the last layer down, so the topmost layer hit wins; read-only and off-screen
    // layers are skipped.
    for (int i = page.Count() - 1; i >= 0; --i) {
        TCustomZorvGraphic& layer = page.Items(i);
        if (!layer.ReadOnly && LayerInView(&layer) && layer.PtInLayer(x, y))
            return i;
    }
    return -1;
}

void TZorvPaintBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    MouseDownX = x;
    MouseDownY = y;
    // The page under the mouse always names a page of the document.
    int i = std::clamp(FirstVisiblePageIndex, 0, PagesCount() - 1);
    // Steps down while the point lies below the scaled screen bottom of page i. For example, at
    // scale 1 with no scroll and a first page 1000 high, y = 1200 selects the next page if there
    // is one.
    while (i < PagesCount() - 1 &&
           y > (Page(i).PageTop + Page(i).PageHeight() - VerticalScrollPos) * static_cast<double>(scale_))
        ++i;
    if (i != pageIndex_) {
        // HotLayer is cleared before the page-change event so handlers never see an index into the
        // old page; it is then found again on the new page.
        HotLayer = -1;
        pageIndex_ = i;
        DoZorvPageChanged(i);
        HotLayer = LayerIndexAt(x, y);
    }
    int h = HotLayer;
    if (TCustomZorvGraphic* layer = CurrentPageLayer(h)) {
        layer->MouseDown(button, shift, x, y);
        // Selecting may take frames off the page and shift the indices, so
        // the pressed layer is found again by what it is.
        h = Page(pageIndex_).IndexOf(layer);
    } else {
        // A press on no layer clears the whole selection and reports an empty one.
        h = -1;
        UnSelectAllLayers();
        DoSelectZorvGraphic(nullptr);
    }
    HotLayer = h;
    PressedLayer = h;
}

void TZorvPaintBox::MouseMove(TShiftState shift, int x, int y) {
    if (FocusOnMouseMove && !focused_)
        SetFocus();
    try {
        const int old = HotLayer;
        // The hot layer is found again on every move; the cursor comes from the topmost layer hit,
        // which alone gets the move.
        HotLayer = -1;
        const TLayerList& page = Page(pageIndex_);
        for (int i = page.Count() - 1; i >= 0; --i) {
            TCustomZorvGraphic& layer = page.Items(i);
            if (layer.ReadOnly || !LayerInView(&layer) || !layer.PtInLayer(x, y))
                continue;
            HotLayer = i;
            Cursor = layer.Cursor;
            ScreenCursor = Cursor;
            layer.MouseMove(shift, x, y);
            break;
        }
        // Leave and enter are sent after the move, with the old and new indices on the current
        // page.
        if (HotLayer != old) {
            if (TCustomZorvGraphic* left = CurrentPageLayer(old))
                left->MouseLeave(old, x, y);
            if (TCustomZorvGraphic* entered = CurrentPageLayer(HotLayer))
                entered->MouseEnter(HotLayer, x, y);
        }
    } catch (const std::exception& failure) {
        DoError("0003 " + FailureText(failure));
    }
    // The external drag starts only after BeginLayerDrag armed it and the pointer left the
    // threshold box. The source is the pressed layer or, without one, the view itself.
    if (LayerDragArmed && DragThresholdPassed(x, y)) {
        TCustomZorvGraphic* pressed = CurrentPageLayer(PressedLayer);
        const TCursor dragCursor = pressed ? pressed->DragCursor : crDrag;
        const TCursor noDropCursor = pressed ? pressed->NoDragCursor : crNoDrop;
        DoLayerDragOver(DragTarget(), pressed ? static_cast<core::TObject&>(*pressed) : *this, x, y,
                        LayerDropAccepted);
        ScreenCursor = LayerDropAccepted ? dragCursor : noDropCursor;
    } else if (HotLayer < 0) {
        ScreenCursor = crDefault;
        Cursor = crDefault;
    }
}

void TZorvPaintBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (TCustomZorvGraphic* layer = CurrentPageLayer(HotLayer))
        layer->MouseUp(button, shift, x, y);
    // A drop is reported only if the last drag-over accepted it and the threshold was passed. The
    // flags are then reset for the next press.
    if (LayerDragArmed && LayerDropAccepted && DragThresholdPassed(x, y)) {
        TCustomZorvGraphic* pressed = CurrentPageLayer(PressedLayer);
        DoLayerDragDrop(DragTarget(), pressed ? static_cast<core::TObject&>(*pressed) : *this, x, y);
    }
    LayerDropAccepted = true;
    LayerDragArmed = false;
    ScreenCursor = crDefault;
}

void TZorvPaintBox::Click() {
    if (TCustomZorvGraphic* layer = CurrentPageLayer(HotLayer))
        layer->Click();
}

void TZorvPaintBox::DblClick() {
    if (TCustomZorvGraphic* layer = CurrentPageLayer(HotLayer))
        layer->DblClick();
}

// The layer under the mouse, or the view itself when there is none.
core::TObject& TZorvPaintBox::DragTarget() const {
    if (TCustomZorvGraphic* hot = CurrentPageLayer(HotLayer))
        return *hot;
    return const_cast<TZorvPaintBox&>(*this);
}

// The default hooks do nothing and leave the accept flag untouched.
void TZorvPaintBox::DoLayerDragOver(core::TObject&, core::TObject&, int, int, bool&) {}

void TZorvPaintBox::DoLayerDragDrop(core::TObject&, core::TObject&, int, int) {}

} // namespace pageengine
