#pragma once
// Byte-wise text rules shared by every folder (8-bit Windows-1252 text).
#include <string>
#include <string_view>

namespace core {

// Removes characters of code 0 to 32 from both ends.
std::string Trim(std::string_view text);
// Whether the text is empty or made only of characters of code 0 to 32: what
// Trim leaves of it is empty.
bool IsBlank(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Changes only the letters a to z (and A to Z for LowerCase).
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Byte-wise comparison on unsigned codes; a proper prefix is the smaller text.
// Answers <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);

// Equality with letters a to z compared without regard to case.
bool SameText(std::string_view a, std::string_view b);

} // namespace core
