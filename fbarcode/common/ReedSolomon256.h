#pragma once
// The division shift register that computes Reed-Solomon check codewords over
// GF(256) for a generator polynomial.
#include "fbarcode/common/GaloisField256.h"

#include <vector>

namespace fbarcode {

// Check codewords of data[0 .. dataCount − 1] for the generator given from its
// highest power down (leading 1 included); returns generator.size() − 1 values,
// the one of the highest power first.
std::vector<int> ReedSolomonChecks(const TGaloisField256& field, const std::vector<int>& generator,
                                   const int* data, int dataCount);

} // namespace fbarcode
