#pragma once
// The data codewords of the ECC200 encoder in ASCII, C40, Text, Base 256, raw
// or the automatic encodation, and the mode and pending C40 values it ends with.
#include "fbarcode/ecc200/TildeProcessing.h"

#include <vector>

namespace fbarcode {

enum class TEncoding { E_ASCII, E_C40, E_TEXT, E_BASE256, E_NONE, E_AUTO };

struct TEcc200Codewords {
    std::vector<int> Codewords;
    TEncoding EndMode = TEncoding::E_ASCII; // ASCII, C40, Text, Base 256 or none
    int PendingValues = 0;                  // C40 or Text values left over at the end
};

TEcc200Codewords EncodeEcc200Data(const TEcc200Data& data, TEncoding encoding);

} // namespace fbarcode
