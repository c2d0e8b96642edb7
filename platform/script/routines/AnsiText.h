#pragma once
// The system's text (Windows-1252) as the Windows locale treats it: the case
// of its accented letters and the order in which its comparisons sort words.
#include <string>
#include <string_view>

namespace platform::script {

std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// The locale's order: letters by their base letter first (accents and case
// count only between words otherwise equal; lower case before upper case),
// symbols before digits before letters. -1, 0 or 1.
int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase);

} // namespace platform::script
