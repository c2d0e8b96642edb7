/*
 * Encodes text as a Codabar element string: start character A, then each character found in the
 * 20-character list, then stop character B. Each character becomes seven wide/narrow elements read
 * from its bit pattern. A narrow space separates consecutive characters, and nothing follows the
 * stop.
 */
#include "fbarcode/linear/Codabar.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

constexpr char kAlphabet[] = "0123456789-$:/.+ABCD";

// Seven elements (bar first), the first in the highest bit; 1 = wide.
constexpr unsigned char kPatterns[20] = {
    0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48, // 0-9
    0x0C, 0x18, 0x45, 0x51, 0x54, 0x15,                         // - $ : / . +
    0x1A, 0x29, 0x0B, 0x0E,                                     // A B C D
};

int CodabarValue(char c) {
    return IndexInAlphabet(kAlphabet, c);
}

void AppendCharacter(std::string& elements, int value) {
    AppendWideNarrow(elements, kPatterns[value], 7);
}

} // namespace

std::string EncodeCodabar(std::string_view text) {
    std::string elements;
    // Each character needs seven elements plus one gap, counted for the text and for the start and
    // stop characters.
    elements.reserve((text.size() + 2) * 8);
    AppendCharacter(elements, CodabarValue('A'));
    elements += Space(false);
    for (const char c : text) {
        const int value = CodabarValue(c);
        if (value < 0)
            continue;
        AppendCharacter(elements, value);
        elements += Space(false);
    }
    AppendCharacter(elements, CodabarValue('B'));
    return elements;
}

} // namespace fbarcode::linear
