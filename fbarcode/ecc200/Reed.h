#pragma once
// The Reed-Solomon coder of the ECC200 encoder: the standard's generator
// polynomials for every ECC200 block size over GF(256).
#include <vector>

namespace fbarcode {

// Computes the check codewords of codewords[0 .. dataCount − 1] into
// codewords[dataCount .. dataCount + checkCount − 1]; codewords grows as needed.
// A check count without a generator of its own uses the one of 68.
void ReedSolomonEncode(std::vector<int>& codewords, int dataCount, int checkCount);

} // namespace fbarcode
