#pragma once
// The Reed-Solomon error correction of PDF417 over GF(929).
#include <vector>

namespace fbarcode {

// 2^(level + 1) check codewords, level 0 to 8.
int Pdf417CheckCount(int level);

// The coefficients of the level's generator ∏(x − 3^i), i = 1 .. check count,
// from x^0 up, without the leading 1.
const std::vector<int>& Pdf417Coefficients(int level);

// The check codewords of all codewords so far, in the order they are appended.
std::vector<int> Pdf417CheckCodewords(const std::vector<int>& codewords, int level);

} // namespace fbarcode
