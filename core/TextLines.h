#pragma once
// Text cut into lines as a string list takes it: lines end at CR LF, CR or
// LF; a line break at the very end adds no empty line; a NUL ends the text.
#include <string>
#include <string_view>
#include <vector>

namespace core {

std::vector<std::string> SplitLines(std::string_view text);

} // namespace core
