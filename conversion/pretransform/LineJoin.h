#pragma once
// Joining a detail line to the line before it.
#include <string>
#include <string_view>

namespace conversion {

// previous, then (cl mod the length of previous) blanks, then line; a
// negative cl adds none. Onto an empty previous line the join puts cl blanks
// (refusing a cl beyond any printer line).
std::string MergeWithPrevious(std::string_view previous, std::string_view line, int cl);

} // namespace conversion
