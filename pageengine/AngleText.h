#pragma once
// The rules of one line of stretched, turned text shared by painting and the
// PDF output: cutting a line to a width, the words of justified text and
// when justified text is spread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pageengine {

// A line cut to a width: the head of the text it was cut from, which it
// refers to, and that head's width.
struct TCutText {
    std::string_view Text;
    int Width = 0;
};

// Removes characters from the end of text until its width fits maxWidth;
// prefixWidth(k) is the width of the first k characters and never decreases
// with k. Ends at the empty text, also for a negative maxWidth.
TCutText CutToWidth(std::string_view text, int maxWidth, const std::function<int(std::size_t)>& prefixWidth);

// The words of a line split at blanks and line breaks; words made only of
// characters with codes up to 32 are dropped.
std::vector<std::string> JustifyWords(std::string_view text);

// Whether justified text is spread over the width: more than one word, and
// either wider than 80 % of the width or not ending with a full stop.
bool SpreadsWords(int wordCount, double textWidth, double width, std::string_view text);

} // namespace pageengine
