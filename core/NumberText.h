#pragma once
// Number text as the class library reads and writes it.
//
// Integers: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x"; nothing may follow. Values must
// fit 32 bits (hexadecimal values wrap, "$FFFFFFFF" is -1), or 64 bits for
// the Int64 reading.
// Floating point: optional spaces around, an optional sign, digits with an
// optional "." and an optional exponent.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, std::int64_t& value);
int StrToIntDef(std::string_view text, int fallback);
// Throws core::ConvertError "'text' is not a valid integer value".
int StrToInt(std::string_view text);

bool TryStrToFloat(std::string_view text, double& value);

std::string IntToStr(std::int64_t value);

// None of these depends on the process's locale: "." is the decimal point
// whatever the system's settings.

// The value of a decimal number without sign: digits with an optional "."
// and digits, an optional exponent ("12.5", "1E-6"). A value beyond the
// range of double is infinite, one too small for it is 0. The text must be
// of that form.
double DecimalToFloat(std::string_view text);

// A finite value rounded to `count` significant decimal digits (1 to 18):
// the digits of its magnitude, trailing zeros kept, and the decimal exponent
// of the first one. 12.5 with 4 gives "1250" and 1; 0 (and anything not
// finite) gives zeros and 0.
struct TSignificantDigits {
    std::string Digits;
    int Exponent = 0;
};
TSignificantDigits SignificantDigits(double value, int count);

// The digits of the shortest decimal text that reads back as the same
// finite value (at most 17 of them, no trailing zeros), and the decimal
// exponent of the first one: 0.3 gives "3" and -1; 0 gives "0" and 0.
TSignificantDigits ShortestDigits(double value);

} // namespace core
