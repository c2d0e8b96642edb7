#pragma once
// The 2 of 5 family: interleaved, industrial and matrix. Digits only.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Five elements per digit, true = wide.
const bool* TwoOfFivePattern(char digit);

// Interleaved 2 of 5; an odd count of digits is completed with a leading "0".
std::string EncodeInterleaved2of5(std::string_view digits);
std::string EncodeIndustrial2of5(std::string_view digits);
std::string EncodeMatrix2of5(std::string_view digits);

} // namespace fbarcode::linear
