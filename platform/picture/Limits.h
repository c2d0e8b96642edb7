#pragma once
// Bounds for pictures read from outside: no picture of a template or a
// document comes near them, and beyond them a damaged file would make the
// reader claim memory it cannot use.
namespace platform::picture {

constexpr int MaxPictureSide = 32767;
constexpr long long MaxPicturePixels = 64LL * 1024 * 1024;

inline bool AbsurdSize(long long width, long long height) {
    return width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide ||
           width * height > MaxPicturePixels;
}

} // namespace platform::picture
