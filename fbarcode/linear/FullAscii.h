#pragma once
// The full-ASCII forms shared by Code 39 and Code 93: each of the 128 ASCII
// codes as one or two characters of the basic set. Code 93 writes the same
// pairs with its own shift characters.
#include <string>
#include <string_view>

namespace fbarcode::linear {

// Every character below 128 replaced by its Code 39 full-ASCII form; codes
// from 128 up are dropped.
std::string ToCode39FullAscii(std::string_view text);

// The same pairs with the Code 93 shifts ($), (%), (/), (+) written as the
// characters "[", "]", "{", "}" that the Code 93 table holds them under.
std::string ToCode93FullAscii(std::string_view text);

} // namespace fbarcode::linear
