#pragma once
// The symbol formats of the ECC200 encoder: automatic, the 24 squares in
// increasing size, then the six rectangles (rows x columns).
#include "fbarcode/common/EccSymbolSizes.h"

namespace fbarcode {

enum class TFormat {
    AUTO,
    C10X10,
    C12X12,
    C14X14,
    C16X16,
    C18X18,
    C20X20,
    C22X22,
    C24X24,
    C26X26,
    C32X32,
    C36X36,
    C40X40,
    C44X44,
    C48X48,
    C52X52,
    C64X64,
    C72X72,
    C80X80,
    C88X88,
    C96X96,
    C104X104,
    C120X120,
    C132X132,
    C144X144,
    C8X18,
    C8X32,
    C12X26,
    C12X36,
    C16X36,
    C16X48,
};

constexpr int Ecc200FormatCount = 30;

// The attributes of format 1 to 30.
const TEccSymbolSize& Ecc200FormatSize(TFormat format);

} // namespace fbarcode
