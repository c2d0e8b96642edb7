#pragma once
// BMP files: read (1 to 32 bits per pixel, palettes, RLE4 and RLE8, bit
// fields, bottom-up and top-down) and written (24 bits, or 1 bit for a
// black-and-white bitmap). A damaged file fails with core::ReadError.
#include "platform/canvas/Bitmap.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::picture {

// A whole BMP file, starting with "BM"; the bitmap keeps the file's bytes.
std::unique_ptr<canvas::TBitmap> ReadBmp(std::string_view file);
// The same without keeping the bytes.
std::unique_ptr<canvas::TBitmap> ReadBmpPixels(std::string_view file);

// Checks a whole BMP file through, as ReadBmp would read it, without making
// its pixels; answers its size.
struct TBmpSize {
    int Width = 0;
    int Height = 0;
};
TBmpSize CheckBmp(std::string_view file);

// A device-independent bitmap without the file header (as icons hold it);
// `height` overrides the header's height when not 0.
std::unique_ptr<canvas::TBitmap> ReadDib(std::string_view dib, int height = 0);

std::string WriteBmp(const canvas::TBitmap& bitmap);

} // namespace platform::picture
