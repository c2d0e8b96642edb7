/*
 * Forwards a selection frame's view events to its target layer, which does the hit tests, moving,
 * resizing and painting using the frame's drag fields. With no target, the mouse and paint calls
 * do nothing. In a read-only view, the frame is never hit.
 */
#include "pageengine/view/DragLayer.h"

#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

TDragLayer::TDragLayer(TZorvPaintBox& owner, int pageIndex) : TCustomZorvGraphic(owner, pageIndex) {
    // A frame is drawn in the view only; it never goes to any output.
    Print = false;
}

TDragLayer::~TDragLayer() {
    // Reports its destruction to the owning view while the frame is still whole.
    ZorvPaintBox->FrameDestroyed(*this);
}

void TDragLayer::SetTarget(TCustomZorvGraphic* layer) {
    // Re-selecting the same layer returns early, so no second selection event fires.
    if (layer == target_)
        return;
    target_ = layer;
    // A null target leaves the location as it was but still fires the selection event with null.
    if (layer)
        SetLocation(layer->Location);
    ZorvPaintBox->DoSelectZorvGraphic(layer);
}

std::uint8_t TDragLayer::TargetHandleAt(int x, int y) {
    return target_ ? target_->DragHandleAt(*this, x, y) : 0;
}

std::uint8_t TDragLayer::TargetDragMode() const {
    return target_ ? target_->DragMode : 0;
}

bool TDragLayer::Inactive() const {
    return ZorvPaintBox->ReadOnly() || !target_;
}

void TDragLayer::Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    if (target_)
        target_->PaintDragFrame(*this, canvas, offsetX, offsetY, pageTop);
}

void TDragLayer::Click() {
    if (target_)
        target_->Click();
}

void TDragLayer::DblClick() {
    if (target_)
        target_->DblClick();
}

bool TDragLayer::PtInLayer(int x, int y) {
    return !Inactive() && target_->PtInDragFrame(*this, x, y);
}

void TDragLayer::MouseMove(TShiftState shift, int x, int y) {
    if (!Inactive())
        target_->DragMove(*this, shift, x, y);
}

void TDragLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!Inactive())
        target_->DragBegin(*this, button, shift, x, y);
}

void TDragLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Follow mode is cleared before the inactive check, so even an inactive frame leaves it.
    Following = false;
    if (!Inactive())
        target_->DragEnd(*this, button, shift, x, y);
}

TCustomZorvGraphic* TDragLayer::Clone(TZorvPaintBox& owner, const std::string&, int pageIndex) {
    // The given name is ignored and the target is cloned with an empty one.
    return target_ ? target_->Clone(owner, "", pageIndex) : nullptr;
}

} // namespace pageengine
