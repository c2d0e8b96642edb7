#pragma once
// The 2 of 5 family: interleaved, industrial and matrix. Digits only.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Five elements per digit, true = wide.
const bool* TwoOfFivePattern(char digit);

// The digits an Interleaved 2 of 5 symbol carries: an odd count is completed
// with a leading "0", so no digit is lost.
std::string Interleaved2of5Digits(std::string_view digits);
// Interleaved 2 of 5 of Interleaved2of5Digits (digits).
std::string EncodeInterleaved2of5(std::string_view digits);
std::string EncodeIndustrial2of5(std::string_view digits);
std::string EncodeMatrix2of5(std::string_view digits);

} // namespace fbarcode::linear
