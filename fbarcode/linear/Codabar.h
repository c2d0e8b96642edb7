#pragma once
// Codabar with start character "A" and stop character "B".
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Start "A", every character of the 20 (0-9 - $ : / . + A B C D) followed by
// a narrow gap, stop "B". Characters outside the 20 are skipped.
std::string EncodeCodabar(std::string_view text);

} // namespace fbarcode::linear
