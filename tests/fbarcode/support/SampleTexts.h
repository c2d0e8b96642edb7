#pragma once
// Texts that round trips through outside decoders encode: every character
// class the encoders treat apart, and texts long enough for the largest symbols.
#include <string>
#include <vector>

namespace fbarcode::testing {

// Short and medium texts of digits, upper and lower case, punctuation, control
// characters and bytes above 127.
std::vector<std::string> SampleTexts();

// count characters taken round-robin from alphabet.
std::string Repeat(const std::string& alphabet, std::size_t count);

} // namespace fbarcode::testing
