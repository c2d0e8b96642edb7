// The view's state as the document uses it without a window: panel and
// scroll geometry, scale and the selection frames.
#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/TextMeasure.h"

#include <cstdlib>

namespace pageengine {

void TZorvPaintBox::SetBounds(int width, int height) {
    width_ = width;
    height_ = height;
    Resize();
}

// Non-positive scales are ignored. Resize raises any scale below 1 to 1, so 0.5 ends up as 1.
void TZorvPaintBox::SetScale(float value) {
    if (value <= 0)
        return;
    scale_ = value;
    Resize();
    Paint();
}

int TZorvPaintBox::PageLeft(int pageIndex) const {
    // Centres the scaled page in the width left of the vertical bar. A 600-wide page at scale 1 in
    // a 1000 px view with a 15 px bar starts at (1000 - 600 - 15) / 2 = 192. When the page is
    // wider than that space, it starts at 0.
    const int left = (width_ - core::RoundToInt(Page(pageIndex).PageWidth() * static_cast<double>(scale_)) -
                      VertScrollBar.Width) /
                     2;
    return left < 0 ? 0 : left;
}

int TZorvPaintBox::FirstVisiblePage() const {
    // Returns the first page that is visible and whose next page starts at or below the scroll
    // position; if none qualifies, it returns the last page.
    int i = 0;
    while (i + 1 < PagesCount()) {
        if (Page(i).Visible && Page(i + 1).PageTop >= VerticalScrollPos)
            break;
        ++i;
    }
    return i;
}

void TZorvPaintBox::Resize() {
    try {
        const int w = Page(pageIndex_).PageWidth();
        const TLayerList& last = Page(PagesCount() - 1);
        const int bottom = last.PageTop + last.PageHeight();
        // The bars sit along the right and bottom edges with a 4 px gap.
        HorzScrollBar.Width = width_ - VertScrollBar.Width - 4;
        HorzScrollBar.Top = height_ - HorzScrollBar.Height - 4;
        HorzScrollBar.Left = 0;
        VertScrollBar.Height = height_ - HorzScrollBar.Height - 4;
        VertScrollBar.Left = width_ - VertScrollBar.Width - 4;
        VertScrollBar.Top = 0;
        if (scale_ < 1)
            scale_ = 1;
        const double s = scale_;
        // At scale 2, an 800 px view and a 600-wide page give trunc(800·1/2) + 600 - 800 + 15 =
        // 215. A negative range disables the bar and resets the scroll.
        const int horizontal = core::TruncToInt(width_ * (s - 1) / s) + w - width_ + HorzScrollBar.Height;
        if (horizontal < 0) {
            HorizontalScrollPos = 0;
            HorzScrollBar.Enabled = false;
        } else {
            HorzScrollBar.Enabled = true;
            // SetMax also clamps the current position into the new range, so the scroll offset
            // never points past the content.
            HorzScrollBar.SetMax(horizontal);
            HorizontalScrollPos = HorzScrollBar.Position;
        }
        const int vertical =
            bottom - height_ + core::RoundToInt(ClientHeight() * (s - 1) / s) + VertScrollBar.Width;
        if (vertical < 0) {
            VerticalScrollPos = 0;
            VertScrollBar.Enabled = false;
        } else {
            VertScrollBar.Enabled = true;
            VertScrollBar.SetMax(vertical);
            VerticalScrollPos = VertScrollBar.Position;
        }
        // Both bitmaps follow the panel size; a resize keeps what fits of their old pixels.
        MeasureBitmap.SetSize(width_, height_);
        PanelBitmap.SetSize(width_, height_);
    } catch (const core::Exception& e) {
        DoError("0013 " + e.Message());
    }
}

int TZorvPaintBox::TextWidth(const std::string& text) const {
    return platform::canvas::TextExtent(Font, text).Cx;
}

int TZorvPaintBox::TextHeight(const std::string& text) const {
    return platform::canvas::TextExtent(Font, text).Cy;
}

bool TZorvPaintBox::LayerInView(const TCustomZorvGraphic* layer) const {
    if (!layer || !layer->Visible)
        return false;
    const double s = scale_;
    const TLocation& l = layer->Location;
    // Scaled screen rect of the layer, with its page's top and the scroll offsets applied; edges
    // that touch the view count as in view.
    const double top = (l.Top + Page(layer->PageIndex).PageTop - VerticalScrollPos) * s;
    const double bottom = top + (l.Bottom - l.Top) * s;
    const double left = (l.Left - HorizontalScrollPos) * s;
    const double right = left + (l.Right - l.Left) * s;
    if (left <= width_ && right >= 0 && top <= height_ && bottom >= 0)
        return true;
    // An off-screen layer still counts when it draws outside its location.
    return layer->DrawsBeyondLocation();
}

void TZorvPaintBox::HorzScroll(TScrollCode scrollCode, int& scrollPos) {
    // The end-of-scroll notice carries no new position, so it is ignored.
    if (scrollCode == TScrollCode::scEndScroll)
        return;
    HorizontalScrollPos = scrollPos;
    Paint();
}

void TZorvPaintBox::VertScroll(TScrollCode scrollCode, int& scrollPos) {
    if (scrollCode == TScrollCode::scEndScroll)
        return;
    VerticalScrollPos = scrollPos;
    const int first = FirstVisiblePage();
    // Scrolling onto another page makes it the current page and fires the page event.
    if (first != FirstVisiblePageIndex) {
        pageIndex_ = first;
        FirstVisiblePageIndex = first;
        DoZorvPageChanged(first);
    }
    Paint();
}

void TZorvPaintBox::WheelPage(int delta) {
    const int position = VertScrollBar.Position, max = VertScrollBar.Max;
    int target = position + delta;
    const int step = std::abs(delta);
    // Snaps to the ends when one more step would pass them. From 90 with Max 100 and delta 20,
    // target 110 is within 20 of Max, so it becomes 100. From 5 with delta -20, target -15 becomes
    // 0. A target still past Max is dropped.
    if (step > std::abs(target - max))
        target = max;
    else if (step > target)
        target = 0;
    if (target > max)
        return;
    VertScrollBar.SetPosition(target);
    VertScroll(TScrollCode::scPosition, target);
}

void TZorvPaintBox::BeginLayerDrag(bool immediate, int threshold) {
    // -1 means any movement at all counts as a drag.
    LayerDragThreshold = immediate ? -1 : threshold;
    LayerDragArmed = true;
}

bool TZorvPaintBox::DragThresholdPassed(int x, int y) const {
    if (LayerDragThreshold < 0)
        return true;
    // The box is inclusive. With threshold 5, a move of (3, 6) passes and a move of (5, 5) does
    // not.
    return !(std::abs(x - MouseDownX) <= LayerDragThreshold &&
             std::abs(y - MouseDownY) <= LayerDragThreshold);
}

TDragLayer& TZorvPaintBox::NewDragLayer(TCustomZorvGraphic& layer) {
    // Replaces the selection with one layer, whereas AddDragLayer adds to it.
    UnSelectAllLayers();
    return AddDragLayer(layer);
}

TDragLayer& TZorvPaintBox::AddDragLayer(TCustomZorvGraphic& layer) {
    TDragLayer& frame = NewLayer<TDragLayer>(*this, -1);
    DragLayers.push_back(&frame);
    frame.SetTarget(&layer);
    return frame;
}

void TZorvPaintBox::RemoveDragLayer(TDragLayer& frame) {
    std::erase(DragLayers, &frame);
    if (frame.PageIndex >= 0 && frame.PageIndex < PagesCount())
        Page(frame.PageIndex).Remove(&frame);
}

void TZorvPaintBox::UnSelectAllLayers() {
    // Removing the last frame each pass shrinks the vector, so the loop ends. Indices are reset
    // because removing frames shifts positions on the page.
    while (!DragLayers.empty())
        RemoveDragLayer(*DragLayers.back());
    PressedLayer = -1;
    HotLayer = -1;
    Paint();
}

TDragLayer* TZorvPaintBox::DragLayerOf(const TCustomZorvGraphic& layer) const {
    for (TDragLayer* frame : DragLayers)
        if (frame->Target() == &layer)
            return frame;
    return nullptr;
}

TDragLayer* TZorvPaintBox::GetDragLayers(int index) const {
    // An index at or past the end gives null, while a negative index throws.
    if (index >= DragLayersCount())
        return nullptr;
    if (index < 0)
        throw core::ListError(index);
    return DragLayers[static_cast<std::size_t>(index)];
}

TCustomZorvGraphic* TZorvPaintBox::SelectedLayers(int index) const {
    TDragLayer* frame = GetDragLayers(index);
    return frame ? frame->Target() : nullptr;
}

} // namespace pageengine
