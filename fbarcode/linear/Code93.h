#pragma once
// Code 93 with its two check characters C and K. The shift characters ($),
// (%), (/), (+) are written "[", "]", "{", "}".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fbarcode::linear {

// The value 0..46 of a Code 93 character, or -1.
int Code93Value(char c);

// The check values C (weights 1 to 20 from the right) and K (weights 1 to 15
// from the right, C counted as the rightmost), each mod 47.
std::pair<int, int> Code93CheckValues(const std::vector<int>& values);

// Start, every character, C, K, stop with its termination bar. A character
// outside the 47 fails with "TVekBarcode:Code93 bad Data <text>".
std::string EncodeCode93(std::string_view text);

} // namespace fbarcode::linear
