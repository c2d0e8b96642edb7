#pragma once
// Points, sizes and rectangles in device or page pixels. A rectangle holds
// its left and top and excludes its right and bottom edge.
#include <climits>

namespace platform::canvas {

// A coordinate computed wide, brought back into the int range.
constexpr int ClampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Cx = 0;
    int Cy = 0;
    bool operator==(const TSize&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return ClampToInt(static_cast<long long>(Right) - Left); }
    int Height() const { return ClampToInt(static_cast<long long>(Bottom) - Top); }
    bool operator==(const TRect&) const = default;
};

} // namespace platform::canvas
