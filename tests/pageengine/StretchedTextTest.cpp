#include "pageengine/StretchedText.h"
#include "core/Rounding.h"
#include "platform/canvas/TextMeasure.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pageengine;

// A stretched text is cut as its heads measure, whether it fits whole or
// not: at every width up to the text's own the cut is the one the widths of
// its heads give.
TEST(StretchedText, CutsAsTheWidthsOfItsHeadsSay) {
    platform::canvas::TFont arial;
    arial.SetName("Arial");
    arial.SetHeight(-13);
    for (const int dilatation : {0, 3, -2}) {
        const auto font = StretchedFont(arial, 0, dilatation);
        for (const std::string text :
             {"", "R01 P00001 ARTICOLO DESCRIZIONE 1.234,56", "iiii", "W\xE8 \x01"}) {
            const auto positions = platform::canvas::TextPositions(font, text);
            const int whole = core::RoundToInt(positions.back());
            for (int maxWidth = -2; maxWidth <= whole + 1; ++maxWidth) {
                const auto expected = CutToWidth(
                    text, maxWidth, [&](std::size_t length) { return core::RoundToInt(positions[length]); });
                const auto cut = CutStretched(font, text, maxWidth);
                EXPECT_EQ(cut.Text, expected.Text) << text << " in " << maxWidth;
                EXPECT_EQ(cut.Width, expected.Width) << text << " in " << maxWidth;
            }
        }
    }
}

// Fonts from a hair to a wall and widths at the ends of the int range cut as
// the heads measure too, and never loop.
TEST(StretchedText, ExtremeFontsAndWidthsCutAsTheHeadsMeasure) {
    const std::string text = "R01 P00001 ARTICOLO DESCRIZIONE 1.234,56";
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    for (const int height : {-1, 1, -13, -100000, -2000000000}) {
        for (const int stretch : {0, 1, 50000}) {
            platform::canvas::TFont font;
            font.SetName("Arial");
            font.SetHeight(height);
            font.SetWidth(stretch);
            const auto positions = platform::canvas::TextPositions(font, text);
            for (const int maxWidth : {kLeast, -1, 0, 1, 7, 100, 5000, kMost - 1, kMost}) {
                const auto expected = CutToWidth(
                    text, maxWidth, [&](std::size_t length) { return core::RoundToInt(positions[length]); });
                const auto cut = CutStretched(font, text, maxWidth);
                EXPECT_EQ(cut.Text, expected.Text) << height << "/" << stretch << " in " << maxWidth;
                EXPECT_EQ(cut.Width, expected.Width) << height << "/" << stretch << " in " << maxWidth;
            }
        }
    }
}
