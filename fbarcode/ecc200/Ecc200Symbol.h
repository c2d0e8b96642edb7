#pragma once
// The ECC200 symbol from its data codewords: the choice of the format, the
// padding, the check codewords and the module matrix (row 0 at the top).
#include "fbarcode/ModuleMatrix.h"
#include "fbarcode/ecc200/Ecc200Encodation.h"
#include "fbarcode/ecc200/Ecc200Formats.h"

#include <optional>
#include <vector>

namespace fbarcode {

struct TEcc200Symbol {
    TFormat Format = TFormat::AUTO;
    std::vector<int> DataCodewords; // padded to the format's capacity
    TModuleMatrix Matrix;
};

// Nothing when no format holds the codewords.
std::optional<TEcc200Symbol> MakeEcc200Symbol(TEcc200Codewords encoded, TFormat preferred);

} // namespace fbarcode
