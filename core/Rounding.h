#pragma once
// A floating-point value that becomes an integer is rounded to the nearest
// integer, halves to even (the class library's Round).
#include <cmath>
#include <cstdint>

namespace core {

inline std::int64_t RoundHalfEven(double value) {
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// The same, clamped into the int range, for coordinates and sizes.
inline int RoundToInt(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    // Adding and taking away 2^52 leaves the whole number the arithmetic
    // rounds to, halves to even, as nearbyint would, without a call.
    constexpr double kWhole = 4503599627370496.0;
    return static_cast<int>(value >= 0 ? (value + kWhole) - kWhole : (value - kWhole) + kWhole);
}

// Truncation toward zero, clamped the same way (the class library's Trunc).
inline int TruncToInt(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace core
