#pragma once
// Tilde escapes of the ECC200 encoder: control characters, FNC1, structured
// append, reader programming, macros, ECI and byte values.
#include <string>
#include <vector>

namespace fbarcode {

// The data after tilde processing. An ordinary character has an empty extra;
// a function character is its codeword value with a non-empty extra: a blank
// for FNC1, reader programming and the macros, the argument bytes for
// structured append and ECI.
struct TEcc200Data {
    std::string Text;
    std::vector<std::string> Extras;

    bool IsFunction(std::size_t index) const { return !Extras[index].empty(); }
    void Append(unsigned char c, std::string extra = {}) {
        Text += static_cast<char>(c);
        Extras.push_back(std::move(extra));
    }
};

TEcc200Data PlainEcc200Data(const std::string& text);
TEcc200Data ProcessTildes(const std::string& text);

} // namespace fbarcode
