#pragma once
// Pictures handed to the PDF document: a JPEG is embedded as it is, any
// other picture file is decoded to 8-bit RGB pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::pdf {

struct DecodedImage {
    unsigned Width = 0;
    unsigned Height = 0;
    std::vector<std::uint8_t> Rgb; // rows top to bottom, 3 bytes a pixel
};

bool IsJpeg(std::span<const std::uint8_t> data);

// Nothing when the data is no picture this system reads.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> data);

} // namespace platform::pdf
