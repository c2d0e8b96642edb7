#pragma once
// Picture files handed to the PDF document: a JPEG is embedded as it is, any
// other picture file (BMP, GIF, icon) is read into its pixels.
#include "platform/canvas/Graphic.h"

#include <cstdint>
#include <memory>
#include <span>

namespace platform::pdf {

bool IsJpeg(std::span<const std::uint8_t> data);

// The picture a file holds; null when the data is no picture this system
// reads or it is damaged.
std::unique_ptr<canvas::TGraphic> ReadPictureFile(std::span<const std::uint8_t> data);

} // namespace platform::pdf
