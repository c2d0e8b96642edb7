/*
 * Encodes text as Code 39 elements: start "*", then each listed character as nine wide/narrow
 * elements plus a narrow gap, then an optional modulo-43 check character, then stop "*".
 * Characters not in the list are skipped both when encoding and when summing for the check
 * character.
 */
#include "fbarcode/linear/Code39.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

// Nine elements (bar, space, ..., bar), the first in the highest bit; 1 = wide.
constexpr unsigned short kPatterns[44] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C, // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016, // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0,                             // U-Z
    0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A,                      // - . space $ / + %
    0x094,                                                                // *
};

void AppendCharacter(std::string& elements, int value) {
    AppendWideNarrow(elements, kPatterns[value], 9);
}

} // namespace

int Code39Value(char c) {
    return IndexInAlphabet(kAlphabet, c);
}

char Code39CheckCharacter(std::string_view text) {
    int sum = 0;
    for (const char c : text) {
        const int value = Code39Value(c);
        if (value >= 0)
            sum = (sum + value) % 43;
    }
    // The sum is always below 43, so the result is never "*". Example: "AB" gives 10 + 11 = 21,
    // which is "L".
    return kAlphabet[sum];
}

std::string EncodeCode39(std::string_view text, bool checksum) {
    constexpr int kStar = 43;
    std::string elements;
    // Nine elements plus a gap per character, with room for the start, check and stop characters.
    elements.reserve((text.size() + 3) * 10);
    AppendCharacter(elements, kStar);
    elements += Space(false);
    for (const char c : text) {
        const int value = Code39Value(c);
        if (value < 0)
            continue;
        AppendCharacter(elements, value);
        elements += Space(false);
    }
    if (checksum) {
        AppendCharacter(elements, Code39Value(Code39CheckCharacter(text)));
        elements += Space(false);
    }
    AppendCharacter(elements, kStar);
    return elements;
}

} // namespace fbarcode::linear
