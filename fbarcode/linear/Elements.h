#pragma once
// Building blocks of element strings: one character per element, "0".."3" a
// space of width class 0..3, "5".."8" a bar, "A".."D" a shortened bar.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// A bar or a space of class 1 (wide) or class 0 (narrow).
inline char Bar(bool wide) {
    return wide ? '6' : '5';
}
inline char Space(bool wide) {
    return wide ? '1' : '0';
}

// count elements alternating from a bar, the first in bit count - 1 of
// pattern; a set bit is wide.
void AppendWideNarrow(std::string& elements, unsigned pattern, int count);

// Element widths in modules ("1".."4") alternating from a bar or a space; a
// width of n modules becomes width class n - 1.
std::string WidthsToElements(std::string_view widths, bool barFirst);

// The value 0..9 of a digit character; any other character fails as the
// class library's integer conversion does.
int DigitValue(char c);

} // namespace fbarcode::linear

namespace fbarcode::linear {

// The position of c in a symbology's character list, or -1.
int IndexInAlphabet(std::string_view alphabet, char c);

// Text with "0" characters added in front until it has n characters; a longer
// text stays as it is.
std::string PadWithZeros(std::string_view text, std::size_t n);

} // namespace fbarcode::linear
