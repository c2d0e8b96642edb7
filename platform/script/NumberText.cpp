/*
 * Wraps the core library's text-to-number readers so that each answers an optional, empty when the
 * text is refused, and prints doubles the way FloatToStr does. FloatToStr gets 15 significant
 * digits and the decimal exponent of the first digit from the core library, then lays them out in
 * plain or scientific form.
 */
#include "platform/script/NumberText.h"

#include "core/NumberText.h"

#include <cmath>
#include <limits>

namespace platform::script {
std::optional<std::int32_t> ParseInteger(std::string_view text) {
    int value = 0;
    if (!core::TryStrToInt(text, value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!core::TryStrToInt64(text, value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    double value = 0;
    // A text that the core reader accepts but that comes out infinite or NaN is refused as well.
    if (!core::TryStrToFloat(text, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    auto [digits, exponent] = core::SignificantDigits(value, 15);
    const bool negative = value < 0;
    // Trailing zeros go, but at least one digit stays: 1.50 gives digits "15" with exponent 0 and
    // prints "1.5".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    // Exponent -6 with digits "1" prints "1E-6"; exponent 20 with digits "15" prints "1.5E20".
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // Exponent -3 with digits "125" gives "0.", then two zeros, then "125", that is "0.00125".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits)
            out += digits + std::string(intDigits - digits.size(), '0');
        else
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
    return out;
}

} // namespace platform::script
