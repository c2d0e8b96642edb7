/*
 * Describes a pen: its colour, width, line style and the mode that combines it with the pixels
 * beneath. Each setter fires OnChange only when the value actually changes, while Assign copies
 * all four attributes and fires it once.
 */
#pragma once
#include "platform/canvas/Color.h"
#include "platform/canvas/GraphicsObject.h"

namespace platform::canvas {

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How a pen or brush combines with what lies beneath (destination D, pen P).
enum class TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Set(color_, value); }
    int Width() const { return width_; }
    void SetWidth(int value) { Set(width_, value); }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value) { Set(style_, value); }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value) { Set(mode_, value); }

    // Fires OnChange even when every attribute already matched, unlike the setters.
    void Assign(const TPen& other) {
        color_ = other.color_;
        width_ = other.width_;
        style_ = other.style_;
        mode_ = other.mode_;
        Changed();
    }
    // Compares attributes only; OnChange is not part of equality.
    bool operator==(const TPen& o) const {
        return color_ == o.color_ && width_ == o.width_ && style_ == o.style_ && mode_ == o.mode_;
    }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = TPenStyle::psSolid;
    TPenMode mode_ = TPenMode::pmCopy;
};

} // namespace platform::canvas
