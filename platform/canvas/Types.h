#pragma once
// Points, sizes and rectangles in device or page pixels. A rectangle holds
// its left and top and excludes its right and bottom edge.
namespace platform::canvas {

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
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

} // namespace platform::canvas
