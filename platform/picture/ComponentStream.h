#pragma once
// The binary and text forms of a streamed component, as far as an image
// component with one binary property needs them.
//
// Binary form: "TPF0", the class name and the object name (each a byte count
// and the bytes), then each property as its name and a tagged value (tag 10:
// binary, a 32-bit count and the bytes), a zero byte after the properties and
// a zero byte after the (absent) children.
//
// Text form: "object Name: Class", one line per property "Name = {hex}",
// "end". Binary values of 32 bytes or more are written in lines of 64
// upper-case hex digits, each after a line break and the indentation.
#include <string>
#include <string_view>
#include <vector>

namespace platform::picture {

struct TStreamedComponent {
    std::string ClassName;
    std::string Name;
    // Binary properties in order: name and bytes.
    std::vector<std::pair<std::string, std::string>> Properties;
};

std::string WriteComponentBinary(const TStreamedComponent& component);
// Damaged input fails with core::ReadError.
TStreamedComponent ReadComponentBinary(std::string_view binary);

std::string ObjectBinaryToText(std::string_view binary);
// Malformed text fails with core::ReadError ("Invalid binary value" for a
// bad run of hex digits).
std::string ObjectTextToBinary(std::string_view text);

} // namespace platform::picture
