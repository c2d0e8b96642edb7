#pragma once
// Bounds for pictures read from outside. Every reader decodes at most
// MaxPicturePixels pixels (an A3 page at 600 dpi, 7016 x 9921, fits): beyond
// them a damaged or hostile file would make the reader claim memory it cannot
// use.
namespace platform::picture {

constexpr int MaxPictureSide = 32767;
constexpr long long MaxPicturePixels = 70LL * 1000 * 1000;
// The largest picture file read.
constexpr long long MaxPictureFileBytes = 256LL * 1024 * 1024;

inline bool AbsurdSize(long long width, long long height) {
    return width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide ||
           width * height > MaxPicturePixels;
}

} // namespace platform::picture
