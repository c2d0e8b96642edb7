#include "core/CommaText.h"

namespace core {
namespace {

// A blank between items; NUL is not one, it ends the text.
bool IsSeparatorBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= 32;
}

// The quoted item starting at text[pos] (the opening quote); pos ends just
// after the closing quote. Without a closing quote the item runs to the end.
std::string TakeQuoted(std::string_view text, std::size_t& pos, char quote) {
    std::string item;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == quote) {
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                item += quote;
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item += c;
        ++pos;
    }
    return item;
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
    return SplitDelimitedText(text, ',', '"');
}

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter, char quote) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::vector<std::string> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsSeparatorBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < text.size()) {
        if (text[pos] == quote) {
            items.push_back(TakeQuoted(text, pos, quote));
        } else {
            const std::size_t start = pos;
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) > 32 && text[pos] != delimiter)
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        skipBlanks();
        if (pos < text.size() && text[pos] == delimiter) {
            if (pos + 1 == text.size())
                items.emplace_back();
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

} // namespace core
