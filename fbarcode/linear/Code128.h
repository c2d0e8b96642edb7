#pragma once
// Code 128 and its EAN-128 form (FNC1 after the start character).
#include <string>
#include <string_view>

namespace fbarcode::linear {

enum class TCode128Start { SetA, SetB, SetC };

// The module pattern of a value 0..106 (106 = stop).
const char* Code128Pattern(int value);

// The value of a character in code set A or B, or -1 when the set lacks it.
int Code128ValueA(unsigned char c);
int Code128ValueB(unsigned char c);

// Start in the given set, FNC1 when ean128, the data (set C switches sets as
// needed; sets A and B give a space for a character they lack), the mod-103
// check character and the stop pattern.
std::string EncodeCode128(std::string_view data, TCode128Start start, bool ean128);

} // namespace fbarcode::linear
