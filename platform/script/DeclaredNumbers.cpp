/*
 * Narrows whole numbers to the width of a declared type and rounds doubles to Currency precision,
 * giving the value a variable of that type would hold. NarrowInteger keeps only the low bits and
 * reads them as signed or unsigned. CurrencyValue scales by ten thousand, rounds, and rejects
 * results outside a signed 64-bit count.
 */
#include "platform/script/DeclaredNumbers.h"

#include "platform/script/ScriptError.h"

#include <cmath>

namespace platform::script {

bool IsNarrowInteger(TDeclType kind) noexcept {
    return kind == TDeclType::Byte || kind == TDeclType::ShortInt || kind == TDeclType::Word ||
           kind == TDeclType::SmallInt || kind == TDeclType::Cardinal;
}

TVariant NarrowInteger(TDeclType kind, std::int64_t value) {
    // Truncation works on the two's-complement pattern, so -1 keeps all ones and becomes 255 as a
    // Byte.
    const auto bits = static_cast<std::uint64_t>(value);
    switch (kind) {
    case TDeclType::Byte:
        return TVariant(static_cast<std::int32_t>(static_cast<std::uint8_t>(bits)));
    case TDeclType::ShortInt:
        return TVariant(static_cast<std::int32_t>(static_cast<std::int8_t>(static_cast<std::uint8_t>(bits))));
    case TDeclType::Word:
        return TVariant(static_cast<std::int32_t>(static_cast<std::uint16_t>(bits)));
    case TDeclType::SmallInt:
        return TVariant(
            static_cast<std::int32_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(bits))));
    case TDeclType::Cardinal:
        return TVariant::Integral(static_cast<std::int64_t>(static_cast<std::uint32_t>(bits)));
    default:
        return TVariant(value);
    }
}

double CurrencyValue(double value) {
    // A Currency is a 64-bit count of ten-thousandths.
    constexpr long double limit = 9223372036854775808.0L;
    // Under the default rounding mode, nearbyint sends halves to even, so 2.5 ten-thousandths
    // becomes 2.
    const long double scaled = std::nearbyint(static_cast<long double>(value) * 10000.0L);
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(scaled >= -limit && scaled < limit))
        throw TScriptFailure("Invalid floating point operation", "EInvalidOp");
    return static_cast<double>(scaled / 10000.0L);
}

} // namespace platform::script
