#pragma once
// The class library's formatting routines with the scripts' format settings
// ("." as the decimal and as the thousands separator, the euro as currency).
#include "platform/script/Variant.h"
#include "platform/script/routines/DateTime.h"

#include <string>
#include <string_view>

namespace platform::script {

// FormatFloat: sections "positive;negative;zero", "0" and "#" digit places,
// "." and ",", "E+"/"E-" exponents, quoted literals. FormatFloat("000", 4)
// is "004", FormatFloat("000", -1) is "-001".
std::string FormatFloat(std::string_view format, double value);

// IntToHex's digits, at least minDigits of them: the 32 bits of an Integer,
// the 64 of an Int64.
std::string HexDigits(const TVariant& value, int minDigits);

// Format: %[index:][-][width][.precision] with d, u, x (Integer or Int64),
// e, f, g, n, m, s;
// "%%" is a percent sign. A specifier that does not fit its argument raises
// core::ConvertError "Format '%s' invalid or incompatible with argument".
std::string FormatText(std::string_view format, const TVariantArray& args);

} // namespace platform::script
