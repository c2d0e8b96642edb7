#pragma once
// The look-ahead of the ECC200 encoder's automatic encodation: which of ASCII,
// C40, Text and Base 256 to go on with from a position.
#include "fbarcode/ecc200/TildeProcessing.h"

namespace fbarcode {

enum class TEcc200Mode { Ascii, C40, Text, Base256 };

TEcc200Mode LookAheadMode(const TEcc200Data& data, std::size_t position, TEcc200Mode current);

} // namespace fbarcode
