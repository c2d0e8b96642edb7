#pragma once
// MSI (Modified Plessey) with its modulo-10 check digit. Digits only.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Start "60", every digit as four bits (0 = "51", 1 = "60"), the check digit
// the same way, stop "515".
std::string EncodeMsi(std::string_view digits);

} // namespace fbarcode::linear
