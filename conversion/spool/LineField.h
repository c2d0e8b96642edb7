#pragma once
// The text of columns `da` to `a` (0-based, inclusive) of one line: the
// characters da+1 to a+1 as far as the line reaches. A first column before
// the line's start counts from its first character with the same length.
#include <string>
#include <string_view>

namespace conversion {

std::string CutLineField(std::string_view line, int da, int a);

} // namespace conversion
