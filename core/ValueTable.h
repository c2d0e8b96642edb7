#pragma once
// The check shared by the tables that hold one row per value of an
// enumeration stored in one byte, each row at the index of its value: the
// first value whose row is missing or out of place.
#include <cstddef>

namespace core {

// isValue answers whether a byte is one of the enumeration's values; key
// is the row's member naming its value. Answers a value the enumeration
// does not have (isValue false) when every value has its row.
template <class Enum, class Row, std::size_t N>
constexpr Enum FirstValueWithoutItsRow(const Row (&rows)[N], Enum Row::*key, bool (*isValue)(Enum)) {
    for (int value = 0; value < 256; ++value) {
        const auto candidate = static_cast<Enum>(value);
        if (isValue(candidate) && (value >= static_cast<int>(N) || rows[value].*key != candidate))
            return candidate;
    }
    return static_cast<Enum>(255);
}

// Whether each row is at the index of the value it names.
template <class Enum, class Row, std::size_t N>
constexpr bool RowsFollowTheValues(const Row (&rows)[N], Enum Row::*key) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*key) != i)
            return false;
    return true;
}

} // namespace core
