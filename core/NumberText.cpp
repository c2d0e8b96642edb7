/*
 * Numbers are read and written without the locale. Integers go through one reader that checks the
 * range digit by digit. Float text is checked against a strict grammar before std::from_chars
 * converts it. The digit helpers split std::to_chars scientific output into digits and an
 * exponent. TryStrToInt, StrToIntDef and StrToInt all build on the 32-bit reading, and
 * TryStrToInt64 uses the 64-bit one.
 */
#include "core/NumberText.h"

#include "core/Exception.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An integer of `bits` bits (32 or 64): decimal values within the signed
// range, hexadecimal ones up to all bits set, read as the two's complement.
bool TryReadInteger(std::string_view text, int bits, std::int64_t& value) {
    // Only leading spaces are skipped, so a trailing space fails the digit loop below.
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool hex = false;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    // Empty text, or a sign or prefix with no digits after it, fails here: "0x" alone takes the
    // hexadecimal branch and then has nothing left.
    if (pos >= text.size())
        return false;
    const std::uint64_t signBit = std::uint64_t{1} << (bits - 1);
    // For 32 bits, decimal allows up to 2147483647, or 2147483648 when negative so that
    // "-2147483648" reads. Hexadecimal allows up to 0xFFFFFFFF.
    const std::uint64_t limit = hex ? signBit | (signBit - 1) : (negative ? signBit : signBit - 1);
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigit(text[pos]);
        if (digit < 0 || (!hex && digit > 9))
            return false;
        const unsigned base = hex ? 16 : 10;
        // Overflow is caught before the multiply. With limit 2147483647 and magnitude 214748364,
        // digit 7 gives 2147483640 / 10 = 214748364, which is allowed. Digit 8 gives 214748363,
        // which is smaller than the magnitude, so it fails.
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    }
    // A 32-bit hexadecimal value takes the sign of its bit 31. "$FFFFFFFF" becomes 64-bit -1 here,
    // so "-$FFFFFFFF" negates to 1.
    if (hex && bits == 32)
        magnitude = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))));
    // Unsigned arithmetic: the negation wraps as two's complement does.
    const std::uint64_t result = negative ? std::uint64_t{0} - magnitude : magnitude;
    value = bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(result))
                       : static_cast<std::int64_t>(result);
    return true;
}

// The digits and the decimal exponent of scientific text ("1.25e+01").
TSignificantDigits DigitsOfScientific(std::string_view text) {
    TSignificantDigits out;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e))
        if (c != '.')
            out.Digits += c;
    // Callers pass std::to_chars scientific text, which always holds an "e". The exponent's sign
    // is stripped because std::from_chars does not take "+".
    const std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.front() == '-';
    const std::string_view digits =
        exponent.substr(exponent.front() == '-' || exponent.front() == '+' ? 1 : 0);
    std::from_chars(digits.data(), digits.data() + digits.size(), out.Exponent);
    if (negative)
        out.Exponent = -out.Exponent;
    return out;
}

} // namespace

bool TryStrToInt(std::string_view text, int& value) {
    std::int64_t wide = 0;
    if (!TryReadInteger(text, 32, wide))
        return false;
    value = static_cast<int>(wide);
    return true;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) {
    return TryReadInteger(text, 64, value);
}

int StrToIntDef(std::string_view text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

bool TryStrToFloat(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The sign is taken off because std::from_chars rejects "+", and it is applied after the
    // parse, so "-0" gives negative zero.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits, an optional point with digits, an optional exponent: nothing else.
    std::size_t pos = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos, ++digits;
    }
    // At least one digit is needed on either side of the point: ".5" and "5." pass, while "." and
    // "" fail.
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        std::size_t expDigits = 0;
        while (exp < text.size() && text[exp] >= '0' && text[exp] <= '9')
            ++exp, ++expDigits;
        if (expDigits == 0)
            return false;
        pos = exp;
    }
    // The grammar check keeps out trailing text and forms std::from_chars would also accept, such
    // as "inf" or "nan".
    if (pos != text.size())
        return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A value beyond the range of double comes back as result_out_of_range and fails, unlike in
    // DecimalToFloat.
    if (result.ec != std::errc())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

double DecimalToFloat(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc::result_out_of_range)
        return value;
    // Out of range: the decimal exponent of the first significant digit
    // tells an overflow from an underflow.
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    // This is one more than the power of ten of the first significant digit: "123.4" gives 3, and
    // "0.001" gives -2.
    long long magnitude =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    long long exponent = 0;
    bool negative = false;
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] == '-')
            negative = true;
        else if (text[i] >= '0' && text[i] <= '9')
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL);
    }
    magnitude += negative ? -exponent : exponent;
    // An out-of-range result with a positive magnitude is an overflow. "1e400" gives 1 + 400 =
    // 401, so infinity; "1e-400" gives 1 - 400, so 0.
    return magnitude > 0 ? HUGE_VAL : 0.0;
}

TSignificantDigits SignificantDigits(double value, int count) {
    count = std::clamp(count, 1, 18);
    if (!std::isfinite(value))
        value = 0;
    // "d.ddde+XXX": 18 digits, the point and a three-digit exponent with its
    // sign.
    char buffer[40];
    // A precision of count - 1 after the point yields count digits: 12.5 with 4 prints
    // "1.250e+01", which gives "1250" and 1. The sign is dropped, and values that are not finite
    // were made 0 above.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, count - 1);
    return DigitsOfScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

TSignificantDigits ShortestDigits(double value) {
    if (!std::isfinite(value) || value == 0)
        return {"0", 0};
    // "d.ddde-XXX" with at most 17 digits.
    char buffer[40];
    // Without a precision, std::to_chars writes the shortest text that reads back exactly: 0.3
    // prints "3e-01", which gives "3" and -1.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return DigitsOfScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

} // namespace core
