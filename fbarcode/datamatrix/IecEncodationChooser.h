#pragma once
// The IEC 16022 encoder's own choice of an encodation scheme for every data
// byte: a table of runs and costs filled from the last byte to the first, then
// read forward from ASCII.
#include <optional>
#include <span>
#include <string>

namespace fbarcode {

struct TIecEncodationChoice {
    std::string Letters; // one of "A", "C", "T", "X", "E", "B" per data byte
    int CodewordCount = 0;
};

// The longest data the chooser takes.
constexpr int IecLongestChoosableData = 3116;

// exact: the encodation may assume that it ends exactly at the end of the symbol.
// Data longer than IecLongestChoosableData gives no choice.
std::optional<TIecEncodationChoice> ChooseEncodation(std::span<const unsigned char> data, bool exact);

} // namespace fbarcode
