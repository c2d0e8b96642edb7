/*
 * Turns a double into the script's text forms: general, exponent, fixed, number and currency.
 * DecimalOf splits the value into a sign, at most 15 significant digits and a decimal exponent,
 * and RoundTo cuts those digits to the wanted count. Mantissa, Fixed, Grouped and Exponent then
 * lay the digits out, taking their separators from FormatSettings. FloatToText clamps the
 * precision to 1..15 and picks the layout. When the whole part needs more digits than the
 * precision allows, the fixed layouts fall back to General.
 */
#include "platform/script/routines/FloatFormat.h"

#include "platform/script/ScriptError.h"
#include "platform/script/routines/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::script {
namespace {

constexpr int MaxDigits = 15;

// A value as decimal digits: 0.Digits x 10^Exponent; no digits for zero.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// Example: 1234.5 prints as "1.23450000000000e+03". That gives the digits "12345", once trailing
// zeros go, and the exponent 3 + 1 = 4, that is 0.12345 x 10^4.
TDecimal DecimalOf(double value) {
    TDecimal d;
    d.Negative = std::signbit(value);
    if (value == 0)
        return d;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                   MaxDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.Digits += c;
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!exp.empty() && exp[0] == '+')
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    d.Exponent = exponent + 1;
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    return d;
}

// Keeps count significant digits, the next one rounding half away from zero.
void RoundTo(TDecimal& d, int count) {
    // The digits carry no trailing zeros, so holding no more digits than count leaves nothing to
    // round.
    if (static_cast<int>(d.Digits.size()) <= count)
        return;
    // A negative count means the value lies wholly below the last place shown, so it rounds to
    // zero.
    if (count < 0) {
        d.Digits.clear();
        return;
    }
    const bool up = d.Digits[static_cast<std::size_t>(count)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(count));
    // Trailing nines turn to zeros as the carry moves left. If every digit was a nine, a leading 1
    // is added and the exponent rises: "996" kept to 2 becomes "1" with the exponent one higher,
    // so 9.96 gives 10.
    if (up) {
        int i = count - 1;
        for (; i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9'; --i)
            d.Digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
}

// Example: (-5, 3, true) gives "E-005"; (5, 0, false) gives "E5".
std::string Exponent(int exponent, int minDigits, bool plus) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < static_cast<std::size_t>(minDigits))
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return std::string("E") + (exponent < 0 ? "-" : plus ? "+" : "") + digits;
}

// "d.ddd" of the digits, padded with zeros to places digits when places > 0.
std::string Mantissa(const TDecimal& d, int places) {
    // Example: the digits "12" with 4 places give "1.200". With no digits the text is "0".
    std::string digits = d.Digits.empty() ? "0" : d.Digits;
    if (places > 0 && digits.size() < static_cast<std::size_t>(places))
        digits.append(static_cast<std::size_t>(places) - digits.size(), '0');
    std::string out(1, digits[0]);
    if (digits.size() > 1)
        out += FormatSettings().DecimalSeparator + digits.substr(1);
    return out;
}

// A separator goes before each run of three digits, counted from the right: "1234567" gives
// "1,234,567" when the separator is a comma.
std::string Grouped(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0)
            out += FormatSettings().ThousandSeparator;
        out += whole[i];
    }
    return out;
}

// The digits as "ddd.dd" with decimals places, the value rounded already.
std::string Fixed(const TDecimal& d, int decimals, bool thousands) {
    // The whole part is the first Exponent digits, padded with zeros. Fraction indices below zero
    // yield leading zeros: 0.05 is the digits "5" with exponent -1, and 2 decimals give "0.05".
    std::string whole;
    if (d.Exponent > 0) {
        whole = d.Digits.substr(0, std::min<std::size_t>(d.Digits.size(), static_cast<std::size_t>(d.Exponent)));
        whole.append(static_cast<std::size_t>(d.Exponent) - whole.size(), '0');
    }
    if (whole.empty())
        whole = "0";
    if (thousands)
        whole = Grouped(whole);
    if (decimals <= 0)
        return whole;
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        const int at = d.Exponent + i; // index into the digits
        fraction += at >= 0 && at < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(at)] : '0';
    }
    return whole + FormatSettings().DecimalSeparator + fraction;
}

std::string General(TDecimal d, int precision, int expDigits) {
    RoundTo(d, precision);
    if (d.Digits.empty())
        return "0";
    std::string sign = d.Negative ? "-" : "";
    // Exponent form is used when the value is below 0.00001, or when its whole part needs more
    // digits than the precision. Example: 123456 at precision 4 rounds to "1235" with exponent 6
    // and prints "1.235E5".
    if (d.Exponent > precision || d.Exponent < -4)
        return sign + Mantissa(d, 0) + Exponent(d.Exponent - 1, expDigits, false);
    // Only the digits past the whole part are shown: "12345" with exponent 2 gives "12.345".
    const int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exponent);
    return sign + Fixed(d, decimals, false);
}

} // namespace

std::string FloatToText(double value, TFloatFormat format, int precision, int digits) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 1, MaxDigits);
    TDecimal d = DecimalOf(value);
    switch (format) {
    case TFloatFormat::Exponent: {
        RoundTo(d, precision);
        // The minus sign is kept only while digits remain, so a value that rounds to zero prints
        // unsigned.
        const bool negative = d.Negative && !d.Digits.empty();
        const int exponent = d.Digits.empty() ? 0 : d.Exponent - 1;
        return (negative ? "-" : "") + Mantissa(d, precision) + Exponent(exponent, std::clamp(digits, 0, 4), true);
    }
    case TFloatFormat::Fixed:
    case TFloatFormat::Number:
    case TFloatFormat::Currency: {
        if (d.Exponent > precision)
            return General(d, precision, 0);
        const int decimals = std::clamp(digits, 0, 18);
        // The whole digits plus the decimals are kept, but never more than the precision: 3.14159
        // with 2 decimals keeps 3 digits and prints "3.14".
        RoundTo(d, std::min(precision, d.Exponent + decimals));
        const bool negative = d.Negative && !d.Digits.empty();
        std::string number = Fixed(d, decimals, format != TFloatFormat::Fixed);
        if (format == TFloatFormat::Currency)
            return CurrencyText(number, negative);
        return (negative ? "-" : "") + number;
    }
    default:
        return General(d, precision, std::clamp(digits, 0, 4));
    }
}

std::string CurrencyText(const std::string& number, bool negative) {
    return std::string(negative ? "-" : "") + FormatSettings().CurrencyString + " " + number;
}

double RoundCurrency(double value) {
    // The value is scaled to ten-thousandths and rounded in the current rounding mode. The negated
    // test also throws for NaN.
    const double scaled = std::nearbyint(value * 10000.0);
    if (!(std::fabs(scaled) <= 9223372036854775807.0))
        throw TScriptFailure("Floating point overflow", "EOverflow");
    return scaled / 10000.0;
}

} // namespace platform::script
