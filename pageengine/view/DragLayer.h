#pragma once
// The view's selection frame: a layer of the current page that targets one
// selected layer and holds the drag state. Its location equals its target's.
#include "pageengine/layers/CustomZorvGraphic.h"

namespace pageengine {

class TDragLayer : public TCustomZorvGraphic {
public:
    TDragLayer(TZorvPaintBox& owner, int pageIndex);
    ~TDragLayer() override;

    bool Dragging = false;
    bool Following = false;
    std::int32_t LastX = 0;
    std::int32_t LastY = 0;
    std::int32_t HandleSize = 6;
    std::uint8_t CurrentHandle = 0;

    TCustomZorvGraphic* Target() const { return target_; }
    // A new target: the frame takes its location and the document fires its
    // selection event.
    void SetTarget(TCustomZorvGraphic* layer);
    std::uint8_t TargetHandleAt(int x, int y);
    std::uint8_t TargetDragMode() const;

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void Click() override;
    void DblClick() override;
    bool PtInLayer(int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // A copy of the target under the target's own name; none without one.
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    bool IsSelectionFrame() const override { return true; }

private:
    friend class TZorvPaintBox;
    bool Inactive() const;
    TCustomZorvGraphic* target_ = nullptr;
};

} // namespace pageengine
