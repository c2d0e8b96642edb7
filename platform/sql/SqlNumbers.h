#pragma once
// Numbers as servers write them in text: decimal numbers with every digit,
// floating values with NaN and the infinities, money in the form of the
// server's monetary locale, and booleans.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sql {

// The digits of a decimal number's text ("-1234.50": 6 in all, 2 after the
// point); nothing for text of another form (an exponent, blanks, no digit).
struct TDecimalDigits {
    std::size_t All = 0;
    std::size_t AfterPoint = 0;
};
std::optional<TDecimalDigits> DecimalDigits(std::string_view text);

// A decimal number's text with the zeros that change nothing left out and
// "." as its point: "-001234.5000" gives "-1234.5", "-0.00" gives "0". The
// text must be a decimal number (DecimalDigits answers).
std::string ShortDecimal(std::string_view text);

// The shortest decimal text that reads back as the same double ("19.99",
// "1e+300"); "NaN", "Infinity" and "-Infinity" for the values without digits.
std::string FloatText(double value);

// A floating value as a server writes it: decimal or scientific, or "NaN",
// "Infinity", "-Infinity" (and "inf"), in any case.
std::optional<double> ParseSqlFloat(std::string_view text);

// A money value as the server's monetary locale writes it: "$1,234.56",
// "-$1,234.56", "($1,234.56)", "1.234,56 €". Of "." and ",", the last one
// is the decimal point where the other comes before it, or where it comes
// once and not before exactly three digits; else both group digits.
std::optional<double> ParseMoney(std::string_view text);

// A boolean as drivers and servers write it: "1" or "0", "t" or "f", "true"
// or "false" (any case); nothing for other text.
std::optional<bool> ParseSqlBoolean(std::string_view text);

} // namespace platform::sql
