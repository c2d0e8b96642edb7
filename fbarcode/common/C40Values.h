#pragma once
// The values of a byte in the C40 and Text encodations of DataMatrix: the basic
// set, Shift 1 (control characters), Shift 2 (punctuation), Shift 3 and the
// Upper Shift for bytes of 128 or more.
#include <array>

namespace fbarcode {

struct TC40Values {
    std::array<int, 4> Values{};
    int Count = 0;
};

// textSet: the Text encodation, whose basic set holds the lower-case letters.
TC40Values C40ValuesOf(unsigned char byte, bool textSet);

// Whether the byte is in the basic set (one value).
bool IsC40Basic(unsigned char byte, bool textSet);

} // namespace fbarcode
