#pragma once
// The streamed form of a picture: one byte n, the graphic class name in n
// bytes, then the graphic's own data ("TBitmap" and "TJPEGImage": a 32-bit
// little-endian byte count and the BMP or JPEG file; "TIcon" and "TGIFImage":
// the file). An empty picture streams as no bytes.
#include "platform/picture/Picture.h"

#include <string>
#include <string_view>

namespace platform::picture {

std::string WritePictureData(const TPicture& picture);

// Replaces the picture's graphic; a damaged stream or an unknown graphic
// class fails with core::ReadError and leaves the picture empty.
void ReadPictureData(TPicture& picture, std::string_view data);

} // namespace platform::picture
