/*
 * Expands the tilde escapes of an input string into TEcc200Data, where each produced character has
 * a matching extra. An empty extra marks an ordinary byte; a non-empty one marks a function
 * character and carries its argument bytes, if any. PlainEcc200Data skips escapes, so every byte
 * stays ordinary.
 */
#include "fbarcode/ecc200/TildeProcessing.h"

namespace fbarcode {
namespace {

constexpr unsigned char Fnc1 = 232;
constexpr unsigned char StructuredAppend = 233;
constexpr unsigned char ReaderProgramming = 234;
constexpr unsigned char Macro05 = 236;
constexpr unsigned char Macro06 = 237;
constexpr unsigned char Eci = 241;
constexpr unsigned char GroupSeparator = 29;
// A non-empty extra with no arguments, so IsFunction is true and the encoder writes nothing after
// the function value.
const std::string FunctionMark = " ";

// Leading blanks skipped; stops at the first character that is not a digit.
long ReadNumber(const std::string& text, std::size_t from, std::size_t count) {
    // The window is count characters from from; callers check that many remain, so it stays inside
    // the text.
    std::size_t i = from;
    const std::size_t end = from + count;
    while (i < end && text[i] == ' ') {
        ++i;
    }
    long value = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Values up to 126 take one byte, n + 1; up to 16382 two; above that three. 127 gives 128, 1, and
// 16383 gives 192, 1, 1.
std::string EciArgument(long n) {
    std::string bytes;
    if (n <= 126) {
        bytes += static_cast<char>(n + 1);
    } else if (n <= 16382) {
        bytes += static_cast<char>((n - 127) / 254 + 128);
        bytes += static_cast<char>((n - 127) % 254 + 1);
    } else {
        bytes += static_cast<char>((n - 16383) / 64516 + 192);
        bytes += static_cast<char>((n - 16383) / 254 % 254 + 1);
        bytes += static_cast<char>((n - 16383) % 254 + 1);
    }
    return bytes;
}

} // namespace

TEcc200Data PlainEcc200Data(const std::string& text) {
    TEcc200Data data;
    data.Text = text;
    data.Extras.assign(text.size(), std::string());
    return data;
}

TEcc200Data ProcessTildes(const std::string& text) {
    TEcc200Data data;
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '~') {
            data.Append(c);
            ++i;
            continue;
        }
        if (i + 1 >= length) {
            break; // a tilde at the very end is dropped
        }
        const char escape = text[i + 1];
        const std::size_t remaining = length - i - 2; // characters after the escape
        const bool first = i == 0;
        // ~@ to ~Z give control characters 0 to 26: '@' - 64 = 0 and 'Z' - 64 = 26.
        if (escape >= '@' && escape <= 'Z') {
            data.Append(static_cast<unsigned char>(escape - 64));
            i += 2;
        } else if (escape == '~') {
            data.Append('~');
            i += 2;
        } else if (escape == '1') {
            const std::size_t produced = data.Text.size();
            // FNC1 is a function character only when 0, 1, 4 or 5 characters are already out;
            // elsewhere ~1 becomes the separator byte 29.
            if (produced == 0 || produced == 1 || produced == 4 || produced == 5) {
                data.Append(Fnc1, FunctionMark);
            } else {
                data.Append(GroupSeparator);
            }
            i += 2;
        } else if (escape == '2' && remaining >= 3) {
            data.Append(StructuredAppend, text.substr(i + 2, 3));
            i += 5;
        } else if (escape == '3' && first) {
            data.Append(ReaderProgramming, FunctionMark);
            i += 2;
        } else if ((escape == '5' || escape == '6') && first) {
            data.Append(escape == '5' ? Macro05 : Macro06, FunctionMark);
            i += 2;
        } else if (escape == '7' && remaining >= 6) {
            data.Append(Eci, EciArgument(ReadNumber(text, i + 2, 6)));
            i += 8;
        } else if (escape == 'd' && remaining >= 3) {
            const long value = ReadNumber(text, i + 2, 3);
            // Three characters give the byte value, capped at 255: "~d065" gives 65. A blank or
            // other non-digit ends the number early.
            data.Append(static_cast<unsigned char>(value > 255 ? 255 : value));
            i += 5;
        } else {
            // Not an escape: the tilde is dropped, the next character kept.
            data.Append(static_cast<unsigned char>(escape));
            i += 2;
        }
    }
    return data;
}

} // namespace fbarcode
