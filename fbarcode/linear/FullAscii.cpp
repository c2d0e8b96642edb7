/*
 * Rewrites ASCII text into the basic character sets of Code 39 and Code 93 through one shared
 * table of one- or two-character forms. Convert walks the text and drops codes of 128 and up. It
 * copies one-character forms as they are. For two-character forms it passes the first character
 * through a shift mapper, which leaves it unchanged for Code 39 and swaps it for its bracket
 * character for Code 93.
 */
#include "fbarcode/linear/FullAscii.h"

namespace fbarcode::linear {

namespace {

// Indexed by the ASCII code; "-" and "." are given as "/M" and "/N".
constexpr const char* kFullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

char Code93Shift(char code39Shift) {
    switch (code39Shift) {
    case '$':
        return '[';
    case '%':
        return ']';
    case '/':
        return '{';
    default:
        // Every two-character form in the table begins with "$", "%", "/" or "+", so only "+"
        // reaches this case.
        return '}';
    }
}

template <typename Shift> std::string Convert(std::string_view text, Shift shift) {
    std::string result;
    result.reserve(text.size() * 2);
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 128)
            continue;
        const char* form = kFullAscii[code];
        // Example: lowercase "a" (97) is "+A", which gives "+A" for Code 39 and "}A" for Code 93.
        if (form[1] == '\0') {
            result += form[0];
        } else {
            result += shift(form[0]);
            result += form[1];
        }
    }
    return result;
}

} // namespace

std::string ToCode39FullAscii(std::string_view text) {
    return Convert(text, [](char c) { return c; });
}

std::string ToCode93FullAscii(std::string_view text) {
    return Convert(text, Code93Shift);
}

} // namespace fbarcode::linear
