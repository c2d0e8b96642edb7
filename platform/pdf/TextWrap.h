#pragma once
// Breaking a text into lines that fit a width, for wrapped text output.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::pdf {

struct WrappedLine {
    std::vector<std::string> Words;
    std::string Joined() const; // the words with one blank between them
};

// Lines break at blanks and at line breaks (CR, LF or both); runs of blanks
// count as one. A word wider than the width is broken between characters,
// keeping at least one character on a line. measure gives a text's width.
std::vector<WrappedLine> WrapText(std::string_view text, double width,
                                  const std::function<double(std::string_view)>& measure);

} // namespace platform::pdf
