#include "platform/pdf/PdfImageDecoder.h"

namespace platform::pdf {

bool IsJpeg(std::span<const std::uint8_t> data) {
    return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t>) {
    return std::nullopt;
}

} // namespace platform::pdf
