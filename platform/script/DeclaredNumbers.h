#pragma once
// Values of the whole-number types narrower than Int64 (other than Integer)
// and of Currency, as a variable of the type keeps them.
#include "platform/script/ScriptArray.h"

#include <cstdint>

namespace platform::script {

// Byte, ShortInt, Word, SmallInt and Cardinal (LongWord).
bool IsNarrowInteger(TDeclType kind) noexcept;

// value cut to the bits of a narrow integer type and read as the type reads
// them, as compiled code without range checks stores it: 256 is 0 as a
// Byte, -1 is 4294967295 as a Cardinal (an Int64 variant beyond 32 bits).
TVariant NarrowInteger(TDeclType kind, std::int64_t value);

// value as a Currency holds it: four decimals, rounded to the nearest
// (halves to even) in extended precision as the class library's float to
// Currency conversion rounds; past the Currency range is EInvalidOp.
double CurrencyValue(double value);

} // namespace platform::script
