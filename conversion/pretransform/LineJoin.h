#pragma once
// Joining a detail line to the line before it.
#include <string>
#include <string_view>

namespace conversion {

// previous, padded with blanks up to column cl (none when it already reaches
// it), then line: the joined text starts at column cl.
std::string MergeWithPrevious(std::string_view previous, std::string_view line, int cl);

} // namespace conversion
