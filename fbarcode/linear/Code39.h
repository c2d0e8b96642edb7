#pragma once
// Code 39 with its optional modulo-43 check character.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// The check value of a Code 39 character (0-9, A-Z = 10-35, "-" 36, "." 37,
// space 38, "$" 39, "/" 40, "+" 41, "%" 42, "*" 43), or -1 when the character
// is not in the table.
int Code39Value(char c);

// The character whose value is the sum of the values of the text's Code 39
// characters mod 43; characters outside the table count for nothing.
char Code39CheckCharacter(std::string_view text);

// Start "*", every character in the table followed by a narrow gap (others are
// skipped), with checksum the check character, stop "*".
std::string EncodeCode39(std::string_view text, bool checksum);

} // namespace fbarcode::linear
