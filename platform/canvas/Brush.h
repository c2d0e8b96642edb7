#pragma once
#include "platform/canvas/Color.h"
#include "platform/canvas/GraphicsObject.h"

namespace platform::canvas {

// Solid, clear, and the six hatches of 8 x 8 pixels drawn in the brush colour
// over what lies beneath.
enum class TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Set(color_, value); }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value) { Set(style_, value); }

    void Assign(const TBrush& other) {
        color_ = other.color_;
        style_ = other.style_;
        Changed();
    }
    bool operator==(const TBrush& o) const { return color_ == o.color_ && style_ == o.style_; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = TBrushStyle::bsSolid;
};

} // namespace platform::canvas
