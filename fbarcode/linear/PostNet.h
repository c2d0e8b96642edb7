#pragma once
// USPS POSTNET: five bars per digit, two of them tall. No check digit is
// added; a caller who wants one puts it in the text.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Frame bar "51", every digit (tall bar "51", short bar "A1"), final bar "5".
std::string EncodePostNet(std::string_view digits);

} // namespace fbarcode::linear
