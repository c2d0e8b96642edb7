#pragma once
// The Reed-Solomon blocks of the ECC200 encoder and the order in which their
// codewords are read out into the symbol.
#include "fbarcode/common/EccSymbolSizes.h"

#include <vector>

namespace fbarcode {

// Data codeword k goes to block k mod blocks; each block gets its check
// codewords; the stream is read by index over the blocks in order. In the
// 144 x 144 format the two last blocks hold one data codeword less, so their
// first check codewords come right after the last data codewords of the others.
std::vector<int> InterleaveEcc200(const std::vector<int>& data, const TEccSymbolSize& size);

} // namespace fbarcode
