/*
 * Implements the single-line text rules: a binary search for the longest prefix within a width,
 * splitting into words, and the spreading test.
 */
#include "pageengine/AngleText.h"

#include "core/Text.h"

namespace pageengine {

TCutText CutToWidth(std::string_view text, int maxWidth, const std::function<int(std::size_t)>& prefixWidth) {
    std::size_t length = text.size();
    int width = prefixWidth(length);
    if (width > maxWidth && length > 0) {
        // Widths never decrease with length: find the longest prefix that fits.
        std::size_t low = 0;
        std::size_t high = length;
        // Worked example with prefix widths 0, 5, 10, 15 and maxWidth 12. Middle 1 fits, so low
        // becomes 1; middle 2 fits, so low becomes 2; the search ends at length 2, width 10. Low
        // is never tested, so any maxWidth below every width ends empty.
        while (low + 1 < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (prefixWidth(middle) > maxWidth)
                high = middle;
            else
                low = middle;
        }
        length = low;
        width = prefixWidth(length);
    }
    return {text.substr(0, length), width};
}

std::vector<std::string> JustifyWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Because start may equal size, text ending in a separator gives a last empty piece, which the
    // blank test drops.
    while (start <= text.size()) {
        auto end = text.find_first_of(" \r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto word = text.substr(start, end - start);
        if (!core::IsBlank(word))
            words.emplace_back(word);
        start = end + 1;
    }
    return words;
}

bool SpreadsWords(int wordCount, double textWidth, double width, std::string_view text) {
    return wordCount > 1 && (textWidth > 0.8 * width || !text.ends_with('.'));
}

} // namespace pageengine
