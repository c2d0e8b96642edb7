/*
 * Converts between the font's pixel height and its point size at 96 pixels per inch, and copies or
 * compares all nine attributes of a font.
 */
#include "platform/canvas/Font.h"

#include <cstdlib>

namespace platform::canvas {

namespace {

// a * b / c rounded half away from zero, as the system's MulDiv does.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    // Rounds by adding half the divisor before dividing. For a = -11, b = 72, c = 96: p = -792, q
    // = (1584 + 96) / 192 = 8, giving -8.
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

} // namespace

int TFont::Size() const {
    // A height of -11 gives -(-8) = 8 points.
    return -MulDiv(height_, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(int points) {
    // 8 points gives -MulDiv(8, 96, 72) = -11, the same height Size read back.
    SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72));
}

void TFont::Assign(const TFont& other) {
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    charset_ = other.charset_;
    color_ = other.color_;
    pitch_ = other.pitch_;
    escapement_ = other.escapement_;
    orientation_ = other.orientation_;
    width_ = other.width_;
    // The fields are written directly rather than through Set, so OnChange fires once for the
    // whole copy, even when nothing differed.
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && charset_ == o.charset_ &&
           color_ == o.color_ && pitch_ == o.pitch_ && escapement_ == o.escapement_ &&
           orientation_ == o.orientation_ && width_ == o.width_;
}

} // namespace platform::canvas
