/*
 * Converts template attribute text into booleans, integers and doubles. Number text must match a
 * fixed grammar before it is parsed with std::from_chars, independent of locale. The To forms
 * throw core::ConvertError, and the Try forms return false without touching the output.
 */
#include "conversion/TemplateValues.h"

#include "core/Exception.h"
#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace conversion {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Control characters and space count as blank, except NUL. The cast keeps bytes above 127 from
// reading as negative and counting as blank.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32 && c != 0;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks], or [sign].digits
bool TryToNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Blanks are trimmed at both ends before the grammar check.
    while (i < n && IsBlank(text[i]))
        ++i;
    std::size_t end = n;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    const std::string_view body = text.substr(i, end - i);
    std::size_t p = 0;
    if (p < body.size() && (body[p] == '+' || body[p] == '-'))
        ++p;
    std::size_t digits = 0;
    while (p < body.size() && IsDigit(body[p]))
        ++p, ++digits;
    if (p < body.size() && body[p] == '.') {
        ++p;
        while (p < body.size() && IsDigit(body[p]))
            ++p, ++digits;
    }
    // At least one digit is needed before or after the point, so "." and "-" fail while ".5" and
    // "5." pass.
    if (digits == 0)
        return false;
    if (p < body.size() && (body[p] == 'e' || body[p] == 'E')) {
        ++p;
        if (p < body.size() && (body[p] == '+' || body[p] == '-'))
            ++p;
        std::size_t exponent = 0;
        while (p < body.size() && IsDigit(body[p]))
            ++p, ++exponent;
        if (exponent == 0)
            return false;
    }
    if (p != body.size())
        return false;
    // A leading '+' is stripped because from_chars does not accept it. The body is not empty here,
    // since at least one digit was found.
    const std::string_view number = body[0] == '+' ? body.substr(1) : body;
    double parsed = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // An out-of-range exponent such as "1e999" either makes from_chars fail or gives a non-finite
    // result, and both are rejected.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

// Leading blanks are allowed, but trailing blanks make the text fail. Empty text or a sign alone
// fails too.
bool TryToInteger(std::string_view text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // The bound is INT_MAX+1, which admits "-2147483648", and it is checked after every digit,
        // so magnitude never overflows.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Rejects "2147483648", which passed the magnitude check but fits only as a negative.
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool TryToBoolean(std::string_view text, bool& value) {
    double number = 0;
    // Numbers are tried first, so " 0.0 " is false and "2" is true. After that only "True" or
    // "False" in any letter case is accepted, and "yes" fails.
    if (TryToNumber(text, number)) {
        value = number != 0;
        return true;
    }
    if (core::SameText(text, "True") || core::SameText(text, "False")) {
        value = core::SameText(text, "True");
        return true;
    }
    return false;
}

bool IsInteger(std::string_view text) {
    int unused = 0;
    return TryToInteger(text, unused);
}

int ToInteger(std::string_view text) {
    int value = 0;
    if (!TryToInteger(text, value))
        throw core::ConvertError(Quoted(text) + " is not a valid integer value");
    return value;
}

bool ToBoolean(std::string_view text) {
    bool value = false;
    if (!TryToBoolean(text, value))
        throw core::ConvertError(Quoted(text) + " is not a valid boolean value");
    return value;
}

double ToNumber(std::string_view text) {
    double value = 0;
    if (!TryToNumber(text, value))
        throw core::ConvertError(Quoted(text) + " is not a valid floating point value");
    return value;
}

} // namespace conversion
