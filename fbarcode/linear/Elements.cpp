/*
 * Converts module widths and wide/narrow bit patterns into element characters. It also holds small
 * helpers shared by the symbology encoders: digit lookup, alphabet lookup and zero padding.
 */
#include "fbarcode/linear/Elements.h"

#include "core/Exception.h"

namespace fbarcode::linear {

std::string WidthsToElements(std::string_view widths, bool barFirst) {
    std::string elements;
    elements.reserve(widths.size());
    bool bar = barFirst;
    for (const char w : widths) {
        // Example: widths "212" with a bar first become "606", since a width of 2 is class 1 and a
        // width of 1 is class 0.
        const int classIndex = w - '1';
        elements += static_cast<char>((bar ? '5' : '0') + classIndex);
        bar = !bar;
    }
    return elements;
}

void AppendWideNarrow(std::string& elements, unsigned pattern, int count) {
    for (int k = 0; k < count; ++k) {
        const bool wide = (pattern >> (count - 1 - k)) & 1U;
        // Even positions are bars and odd positions are spaces, so the pattern always starts with
        // a bar.
        elements += (k % 2 == 0) ? Bar(wide) : Space(wide);
    }
}

int DigitValue(char c) {
    if (c < '0' || c > '9')
        throw core::ConvertError("'" + std::string(1, c) + "' is not a valid integer value");
    return c - '0';
}

} // namespace fbarcode::linear

namespace fbarcode::linear {

int IndexInAlphabet(std::string_view alphabet, char c) {
    const auto position = alphabet.find(c);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

std::string PadWithZeros(std::string_view text, std::size_t n) {
    std::string result;
    // Example: "42" with n 5 becomes "00042".
    if (text.size() < n)
        result.assign(n - text.size(), '0');
    result += text;
    return result;
}

} // namespace fbarcode::linear
