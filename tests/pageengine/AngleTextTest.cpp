/*
 * Tests the page engine's text helpers against a measure where each character is 10 units wide:
 * cutting text from its end to fit a width, splitting justified text into words, and deciding
 * whether a line's words are spread.
 */
#include "pageengine/AngleText.h"

#include <gtest/gtest.h>

using namespace pageengine;

namespace {

// Every character 10 units wide.
int Tens(std::size_t length) {
    return static_cast<int>(length) * 10;
}

} // namespace

// A width of 59 leaves room for five characters, 50 units; 9 is less than one character, so
// nothing remains, as for a negative limit.
TEST(AngleText, CutsFromTheEndUntilTheTextFitsAndStopsWhenEmpty) {
    const struct {
        const char* text;
        int maxWidth;
        const char* cut;
        int width;
    } cases[] = {
        {"abcdef", 60, "abcdef", 60}, {"abcdef", 59, "abcde", 50}, {"abcdef", 10, "a", 10},
        {"abcdef", 9, "", 0},         {"abcdef", -50, "", 0},      {"", -1, "", 0},
    };
    for (const auto& c : cases) {
        const auto cut = CutToWidth(c.text, c.maxWidth, Tens);
        EXPECT_EQ(cut.Text, c.cut) << c.text << " in " << c.maxWidth;
        EXPECT_EQ(cut.Width, c.width) << c.text << " in " << c.maxWidth;
    }
    // Zero-width characters at the end are kept while the rest fits.
    const auto cut = CutToWidth(
        "ab\x01\x01", 20, [](std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 2)) * 10; });
    EXPECT_EQ(cut.Text, "ab\x01\x01");
}

TEST(AngleText, JustifiedWordsSkipEmptyAndBlankRuns) {
    using W = std::vector<std::string>;
    EXPECT_EQ(JustifyWords("one  two"), (W{"one", "two"}));
    // CR LF, the control character \x01 and runs of spaces at either end all separate words and
    // yield no words of their own.
    EXPECT_EQ(JustifyWords("  one\r\ntwo \x01 three "), (W{"one", "two", "three"}));
    EXPECT_EQ(JustifyWords("single"), W{"single"});
    EXPECT_EQ(JustifyWords("   "), W{});
}

TEST(AngleText, SpreadsManyWordsUnlessAShortLineEndsWithAFullStop) {
    const struct {
        int words;
        double textWidth;
        const char* text;
        bool spreads;
    } cases[] = {
        {1, 100, "single", false},   {2, 10, "two words", true}, {2, 80, "two words.", false},
        {2, 81, "two words.", true}, {0, 0, "", false},          {3, 20, "a b c.", false},
    };
    // The line width is 100 in every case; "two words." stays unspread at a text width of 80 and
    // spreads at 81.
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsWords(c.words, c.textWidth, 100, c.text), c.spreads) << c.text << " " << c.textWidth;
}
