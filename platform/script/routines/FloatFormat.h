#pragma once
// FloatToStrF's formats with the scripts' format settings. Values keep at
// most 15 significant digits, as FloatToStr writes them; halves round away
// from zero on those digits.
#include <cstdint>
#include <string>

namespace platform::script {

enum class TFloatFormat : std::int32_t { General = 0, Exponent = 1, Fixed = 2, Number = 3, Currency = 4 };

// Precision: the significant digits (1 to 15, more count as 15). Digits:
// the exponent's least digits for General and Exponent (0 to 4), the
// decimals for Fixed, Number and Currency (0 to 18).
std::string FloatToText(double value, TFloatFormat format, int precision, int digits);

// A value in the currency form of the settings: "€ 1.234.50", "-€ 1.234.50";
// number is the value's text without its sign.
std::string CurrencyText(const std::string& number, bool negative);

// A Currency value: four decimals, halves to the even neighbour. Raises
// EOverflow beyond the Currency range.
double RoundCurrency(double value);

} // namespace platform::script
