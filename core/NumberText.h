#pragma once
// Number text as the class library reads and writes it.
//
// Integers: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x"; nothing may follow. Values must
// fit 32 bits (hexadecimal values wrap, "$FFFFFFFF" is -1).
// Floating point: optional spaces around, an optional sign, digits with an
// optional "." and an optional exponent.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

bool TryStrToInt(std::string_view text, int& value);
int StrToIntDef(std::string_view text, int fallback);
// Throws core::ConvertError "'text' is not a valid integer value".
int StrToInt(std::string_view text);

bool TryStrToFloat(std::string_view text, double& value);

std::string IntToStr(std::int64_t value);

} // namespace core
