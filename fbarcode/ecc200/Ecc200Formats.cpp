#include "fbarcode/ecc200/Ecc200Formats.h"

namespace fbarcode {

const TEccSymbolSize& Ecc200FormatSize(TFormat format) {
    // The common table lists the squares and then the rectangles, as the formats do.
    return EccSymbolSizes()[static_cast<std::size_t>(static_cast<int>(format) - 1)];
}

} // namespace fbarcode
