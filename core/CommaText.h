#pragma once
// Comma text: the form of the spool header and of the lists that templates
// write (field lists, template lists). Items are separated by commas or by
// blanks (codes 1 to 32); blanks around a comma are skipped; an item that
// starts with a double quote runs to its closing quote, a doubled quote inside
// standing for one; a comma at the very end adds an empty item. A NUL ends the
// text.
#include <string>
#include <string_view>
#include <vector>

namespace core {

std::vector<std::string> SplitCommaText(std::string_view text);

// The same with another delimiter and quote (a string list's DelimitedText);
// blanks still separate items.
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter, char quote);

} // namespace core
