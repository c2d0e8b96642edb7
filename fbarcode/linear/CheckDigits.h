#pragma once
// Check digits of the digit-only symbologies, each usable on its own.
#include "fbarcode/BarcodeTypes.h"

#include <string>
#include <string_view>

namespace fbarcode::linear {

// The GS1 modulo-10 digit: weights 3 and 1 from the right (the rightmost
// digit times 3); 10 minus the sum mod 10, or 0. A non-digit fails with the
// integer conversion's error.
int Modulo10CheckDigit(std::string_view digits);

// Data followed by its modulo-10 check digit: 123456789012 -> 1234567890128.
std::string AppendModulo10(std::string_view data);

// The painter's check-digit call: AppendModulo10 for csmModulo10, the data
// unchanged for csmNone.
std::string AppendCheckDigit(std::string_view data, TCheckSumMethod method);

// MSI Modulo 10: every second digit from the rightmost forms a number that is
// doubled and its digits summed, plus the other digits; 10 minus the sum mod
// 10, or 0. 1234 -> 4, 123 -> 0.
int MsiCheckDigit(std::string_view digits);

// The 5-digit add-on's digit: (3 x (d1 + d3 + d5) + 9 x (d2 + d4)) mod 10.
int AddOn5CheckDigit(std::string_view fiveDigits);

// The digit appended to a 2-digit add-on's text: (9 x d1 + 3 x d2) mod 10.
int AddOn2CheckDigit(std::string_view twoDigits);

} // namespace fbarcode::linear
