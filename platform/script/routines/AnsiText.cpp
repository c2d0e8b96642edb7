/*
 * Maps single bytes of Windows-1252 text between upper and lower case and sorts texts on three
 * levels. Upper and Lower are inverse mappings over A-Z, the accented range and a few bytes in
 * 0x80-0x9F. BaseLetter folds a byte through Upper to a plain letter, and WeightsOf turns each
 * byte into a primary weight (a symbol, digit or letter band), an accent weight and a case weight.
 * AnsiCompare walks both texts with those weights. The first different base letter decides, then
 * the length, then the first accent difference, then the first case difference.
 */
#include "platform/script/routines/AnsiText.h"

#include <array>
#include <cstdint>

namespace platform::script {
namespace {

// Windows-1252 upper case pairs outside A-Z: Š Œ Ž Ÿ and À to Þ but ×.
unsigned char Upper(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
        // Maps 0x9A, 0x9C and 0x9E to 0x8A, 0x8C and 0x8E, the same pairs Lower maps back.
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

unsigned char Lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

// The base letter (upper case) of a letter; 0 for what is no letter.
char BaseLetter(unsigned char c) {
    const unsigned char u = Upper(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u);
    static const char accented[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUY\0S"; // 0xC0 to 0xDF
    if (u >= 0xC0 && u <= 0xDF)
        return accented[u - 0xC0];
    switch (u) {
    case 0x8A:
        return 'S';
    case 0x8C:
        return 'O';
    case 0x8E:
        return 'Z';
    case 0x9F:
        return 'Y';
    case 0x83:
        return 'F';
    default:
        return 0;
    }
}

struct TWeights {
    int Primary, Secondary, Tertiary;
};

TWeights WeightsOf(unsigned char c) {
    // Secondary is 0 for a plain letter and the lower-case byte of an accented one, so both cases
    // of a letter share it; tertiary is 1 only for a letter that has a distinct lower case.
    if (const char base = BaseLetter(c))
        return {0x300 + base, Lower(c) == static_cast<unsigned char>(base | 0x20) ? 0 : Lower(c),
                Upper(c) == c && Lower(c) != c ? 1 : 0};
    if (c == 0xDE || c == 0xFE) // Þ sorts after Z
        return {0x300 + 'Z' + 1, 0, c == 0xDE ? 1 : 0};
    if (c >= '0' && c <= '9')
        return {0x200 + c, 0, 0};
    return {0x100 + c, 0, 0};
}

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

} // namespace

std::string AnsiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
    return out;
}

std::string AnsiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    return out;
}

int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase) {
    const std::size_t n = std::min(a.size(), b.size());
    int secondary = 0, tertiary = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TWeights x = WeightsOf(static_cast<unsigned char>(a[i]));
        const TWeights y = WeightsOf(static_cast<unsigned char>(b[i]));
        if (x.Primary != y.Primary)
            return Sign(x.Primary - y.Primary);
        if (!secondary)
            secondary = Sign(x.Secondary - y.Secondary);
        if (!tertiary)
            tertiary = Sign(x.Tertiary - y.Tertiary);
    }
    // "a" against "A" gives -1, or 0 with ignoreCase; "ab" against "Aa" gives 1, since the second
    // base letter outweighs the earlier case difference; a shorter text matching the other's start
    // sorts first whatever its accents.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (secondary)
        return secondary;
    return ignoreCase ? 0 : tertiary;
}

} // namespace platform::script
