/*
 * Reads and writes numbers, money and booleans in the text forms that servers and drivers use,
 * answering an empty optional instead of throwing on text of another form. ParseSqlFloat and
 * ParseMoney strip the sign themselves and pass only unsigned text to Magnitude. Magnitude accepts
 * a value only when std::from_chars consumes every character. DecimalDigits checks the decimal
 * text that ShortDecimal expects, and FloatText writes the NaN and infinity spellings that
 * ParseSqlFloat reads back.
 */
#include "platform/sql/SqlNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::sql {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SameLetters(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               // Only text is lowered, so the pattern must already be in lower case.
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// The number the whole text writes, without a sign, then given the sign.
std::optional<double> Magnitude(std::string_view text, bool negative) {
    double value = 0;
    // from_chars takes no leading "+" and no blanks, which is why callers remove the sign. A value
    // out of range ("1e999") sets an error, so it and a partly read text both give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::optional<TDecimalDigits> DecimalDigits(std::string_view text) {
    // One leading sign is allowed; "-" alone has no digit and fails at the check below.
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    TDecimalDigits digits;
    bool point = false;
    for (; at < text.size(); ++at) {
        // Only the first "." is skipped; a second one fails as a non-digit, so "1.2.3" gives
        // nothing. "-1234.50" counts 6 digits, 2 after the point.
        if (text[at] == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(text[at]))
            return std::nullopt;
        ++digits.All;
        digits.AfterPoint += point ? 1 : 0;
    }
    if (digits.All == 0)
        return std::nullopt;
    return digits;
}

std::string ShortDecimal(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // At least one digit is kept, so "000" becomes "0".
    while (whole.size() > 1 && whole[0] == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // An empty whole part, as in ".5", becomes "0", giving "0.5".
    std::string digits(whole.empty() ? std::string_view("0") : whole);
    if (!fraction.empty())
        digits += "." + std::string(fraction);
    // A value that is zero drops its sign: "-0.00" gives whole "0" and no fraction, hence "0".
    return negative && digits != "0" ? "-" + digits : digits;
}

std::string FloatText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // With no room for the digits, the answer is an empty string.
    return std::string(text, error == std::errc() ? end : text);
}

std::optional<double> ParseSqlFloat(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view magnitude = !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    // "nan" is matched on the full text, so "-nan" falls through and is refused at the digit test.
    if (SameLetters(text, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (SameLetters(magnitude, "infinity") || SameLetters(magnitude, "inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Requiring a digit or "." first keeps other words, which from_chars would also read as NaN
    // forms, away from it.
    if (magnitude.empty() || !(IsDigit(magnitude[0]) || magnitude[0] == '.'))
        return std::nullopt;
    return Magnitude(magnitude, negative);
}

std::optional<double> ParseMoney(std::string_view text) {
    const auto first = std::find_if(text.begin(), text.end(), IsDigit);
    if (first == text.end())
        return std::nullopt;
    // The digits run from the first digit to the last one. Currency symbols, signs and parentheses
    // around them are outside.
    const auto last = std::find_if(text.rbegin(), text.rend(), IsDigit).base();
    const auto begin = static_cast<std::size_t>(first - text.begin());
    const auto end = static_cast<std::size_t>(last - text.begin());
    const std::string_view before = text.substr(0, begin);
    const std::string_view after = text.substr(end);
    // A "-" on either side, or "(" before with ")" after, marks the value negative: "($1,234.56)"
    // gives -1234.56.
    const bool negative =
        before.find('-') != std::string_view::npos || after.find('-') != std::string_view::npos ||
        (before.find('(') != std::string_view::npos && after.find(')') != std::string_view::npos);
    // The digits and the separators between them; blanks and apostrophes
    // group digits too.
    const std::string_view number = text.substr(begin, end - begin);
    const std::size_t lastMark = number.find_last_of(".,");
    std::size_t point = std::string_view::npos;
    if (lastMark != std::string_view::npos) {
        const char mark = number[lastMark];
        const char other = mark == '.' ? ',' : '.';
        const bool otherBefore = number.find(other) != std::string_view::npos;
        const bool once = number.find(mark) == lastMark;
        const std::size_t digitsAfter = number.size() - lastMark - 1;
        // "1,234" has one mark before exactly three digits and is read as grouping: 1234. "1,23"
        // gives 1.23. "1.234,56" has the other mark earlier, so "," is the point. "1,234,567"
        // repeats its mark, so it is all grouping.
        if (otherBefore || (once && digitsAfter != 3))
            point = lastMark;
    }
    std::string plain;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (IsDigit(c))
            plain += c;
        else if (i == point)
            plain += '.';
        else if (c != '.' && c != ',' && c != ' ' && c != '\'' && c != '\xA0')
            return std::nullopt;
    }
    return Magnitude(plain, negative);
}

std::optional<bool> ParseSqlBoolean(std::string_view text) {
    // Only exact text matches; " 1" and "yes" give nothing.
    if (text == "1" || SameLetters(text, "t") || SameLetters(text, "true"))
        return true;
    if (text == "0" || SameLetters(text, "f") || SameLetters(text, "false"))
        return false;
    return std::nullopt;
}

} // namespace platform::sql
