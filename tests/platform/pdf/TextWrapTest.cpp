/*
 * Checks WrapText against a measure that counts each character as one unit, so a width equals a
 * character count. The first test runs a table of texts, widths and expected lines. The second
 * wraps a million characters and bounds how often the measure is called.
 */
#include "platform/pdf/TextWrap.h"

#include <gtest/gtest.h>

using platform::pdf::WrapText;

namespace {

// Every character one unit wide.
double Units(std::string_view text) {
    return static_cast<double>(text.size());
}

std::vector<std::string> Lines(std::string_view text, double width) {
    std::vector<std::string> lines;
    for (const auto& line : WrapText(text, width, Units))
        lines.push_back(line.Joined());
    return lines;
}

} // namespace

TEST(TextWrap, BreaksAtBlanksLineBreaksAndInsideOverlongWords) {
    using L = std::vector<std::string>;
    // With width 0.5, each character is wider than the line yet still takes a line of its own.
    const struct {
        const char* text;
        double width;
        L lines;
    } cases[] = {
        {"aa bb cc", 5, L{"aa bb", "cc"}},
        {"aa   bb", 5, L{"aa bb"}},
        {"aa\r\nbb\ncc\rdd", 10, L{"aa", "bb", "cc", "dd"}},
        {"abcdefgh ij", 3, L{"abc", "def", "gh", "ij"}},
        {"abc", 0.5, L{"a", "b", "c"}},
        {"", 5, L{""}},
        {"a\n\nb", 5, L{"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(TextWrap, ALongTextWrapsInOnePass) {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "word ";
    int calls = 0;
    const auto lines = WrapText(text, 50, [&calls](std::string_view part) {
        ++calls;
        return static_cast<double>(part.size());
    });
    // Ten "word"s and nine blanks take 49 units, and an eleventh would make 54, so 200000 words
    // give 20000 lines.
    EXPECT_EQ(lines.size(), 200000u / 10);
    // Fewer than 500000 measurements for a million characters.
    EXPECT_LT(calls, 500000);
}
