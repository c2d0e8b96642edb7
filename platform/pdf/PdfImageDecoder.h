#pragma once
// Picture files handed to the PDF document, read into the picture they hold:
// a JPEG keeps its bytes, so that the document can embed it as it is; any
// other picture file (BMP, GIF, icon) is read into its pixels.
#include "platform/canvas/Graphic.h"

#include <cstdint>
#include <memory>
#include <span>

namespace platform::pdf {

// The picture a file holds; null when the data is no picture this system
// reads or it is damaged beyond reading.
std::unique_ptr<canvas::TGraphic> ReadPictureFile(std::span<const std::uint8_t> data);

} // namespace platform::pdf
