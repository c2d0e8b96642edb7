#pragma once
// Numbers to and from text the way the class library's conversions do it,
// with "." as the decimal separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::script {

// StrToInt's reading: optional blanks, a sign, decimal digits or "$" and hex
// digits, nothing after; the value must fit 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);
// The same reading for Int64: the value must fit 64 bits.
std::optional<std::int64_t> ParseInt64(std::string_view text);

// StrToFloat's reading: blanks around, a sign, digits with one ".", an
// optional exponent.
std::optional<double> ParseFloat(std::string_view text);

// FloatToStr: the general form with 15 significant digits, no trailing zeros,
// scientific ("1E-6", "1.5E20") below 0.00001 or with more than 15 digits
// before the point.
std::string FloatToStr(double value);

} // namespace platform::script
