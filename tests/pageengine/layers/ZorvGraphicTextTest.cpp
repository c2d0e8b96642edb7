/*
 * Tests text layers and the paint box's AngleTextOut by drawing onto bitmaps and checking where
 * dark pixels land. Draw sets an Arial font of character height 20 on the bitmap's canvas and
 * writes unturned at (10, 5), returning the width and line count that AngleTextOut reports through
 * its out parameters. InkColumns then finds the first and last columns that hold ink. Other tests
 * cover how Text() trims and zero-fills the stored text, hit-testing a turned layer, and what
 * Clone and CloneTransformed carry over.
 */
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

using namespace pageengine;
using platform::canvas::TBitmap;
using platform::canvas::TFont;

namespace {

// Black ink, so the glyphs fall below the threshold of 128 that the ink checks use.
TFont ArialFont(int height, platform::canvas::TFontStyles style = 0) {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(height);
    font.SetStyle(style);
    font.SetColor(platform::canvas::clBlack);
    return font;
}

// The layer is named after its text, so clone tests can compare names.
TZorvGraphicText& AddText(TZorvPaintBox& box, const std::string& text, TLocation location,
                          unsigned char alignment = TZorvGraphicText::taLeft, int page = 0) {
    auto& layer = NewLayer<TZorvGraphicText>(box, page);
    layer.SetFont(ArialFont(-20));
    layer.SetLocation(location);
    layer.SetText(text);
    layer.Alignment = alignment;
    layer.Name = text;
    return layer;
}

// The columns of a bitmap that hold dark pixels.
std::pair<int, int> InkColumns(TBitmap& bitmap) {
    // Scans column by column and stops each column at its first dark pixel, where dark means a low
    // byte under 128. Both values stay -1 when the bitmap holds no ink.
    int first = -1, last = -1;
    for (int x = 0; x < bitmap.Width(); ++x)
        for (int y = 0; y < bitmap.Height(); ++y)
            if ((bitmap.Pixel(x, y) & 0xFF) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Both start at -1, so a value AngleTextOut never set shows up in a failed check.
struct Output {
    int Width = -1;
    int Lines = -1;
};

Output Draw(TZorvPaintBox& box, TBitmap& bitmap, const std::string& text, int maxWidth,
            unsigned char alignment, int dilatation = 0) {
    bitmap.Canvas().SetFont(ArialFont(-20));
    Output out;
    // Escapement is 0 here. maxWidth limits the line. Alignment 1 is used for right and 3 for
    // justify in the tests below.
    box.AngleTextOut(bitmap.Canvas(), 10, 5, 0, dilatation, maxWidth, alignment, text, out.Width, out.Lines);
    return out;
}

} // namespace

// Text() returns what the reader sees: trimming strips blanks and control characters at both ends
// ("\x01 a b\t" reads "a b"), and zero filling replaces spaces, so "  12 3  " reads "1203" and "
// 5" reads "05". StoredText returns the set text unchanged in every case. The defaults are a
// DragMode of 3 and a DataSetIndex of -1.
TEST(TextLayer, TheTextReaderTrimsAndFillsWithZeros) {
    TZorvPaintBox box;
    auto& layer = AddText(box, "", {0, 0, 100, 20});
    const struct {
        const char* stored;
        bool trim, zero;
        const char* read;
    } cases[] = {
        {"  12 3  ", true, true, "1203"}, {" 5", false, true, "05"},    {"\x01 a b\t", true, false, "a b"},
        {"   ", true, false, ""},         {" a ", false, false, " a "},
    };
    for (const auto& c : cases) {
        layer.SetText(c.stored);
        layer.TrimText = c.trim;
        layer.FillWithZero = c.zero;
        EXPECT_EQ(layer.Text(), c.read) << c.stored;
        EXPECT_EQ(layer.StoredText(), c.stored);
    }
    EXPECT_EQ(layer.DragMode, 3);
    EXPECT_EQ(layer.DataSetIndex, -1);
}

TEST(TextLayer, CuttingFitsTheWidthAndEndsForAnyWidth) {
    TZorvPaintBox box;
    TBitmap bitmap(400, 40);
    // A maxWidth of 1000 leaves the line whole. One unit less than its width forces a cut, which
    // must be narrower but not empty.
    const auto whole = Draw(box, bitmap, "Wide text", 1000, 0);
    const auto cut = Draw(box, bitmap, "Wide text", whole.Width - 1, 0);
    EXPECT_LT(cut.Width, whole.Width);
    EXPECT_GT(cut.Width, 0);

    // Right aligned, the cut text ends exactly at x + maxWidth.
    TBitmap right(400, 40);
    // Eight W's do not fit in 100 units, so the cut, right-aligned text must end within two pixels
    // of 10 + 100.
    const auto r = Draw(box, right, "WWWWWWWW", 100, 1);
    EXPECT_LE(r.Width, 100);
    const auto [first, last] = InkColumns(right);
    EXPECT_LE(last, 10 + 100);
    EXPECT_GE(last, 10 + 100 - 2);

    // A layer whose right edge lies left of its left one paints nothing and ends.
    auto& backwards = AddText(box, "text", {200, 10, 100, 30});
    backwards.DrawLayer(bitmap.Canvas(), 0, 0, 0);
    // A LastTextWidth of 0 shows that nothing was measured.
    EXPECT_EQ(backwards.LastTextWidth, 0);
}

// With justify, "single" is not spread. "two  words" is spread to the full 300. "two words." stays
// unspread at 300 but is spread when only 90 units wide. Every case starts near x 10.
TEST(TextLayer, JustifiedLinesSpreadByTheRule) {
    TZorvPaintBox box;
    const struct {
        const char* text;
        int maxWidth;
        int lines;
        bool spread;
    } cases[] = {
        {"single", 300, 1, false},
        {"two  words", 300, 2, true},
        {"two words.", 300, 2, false},
        {"two words.", 90, 2, true},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(400, 40);
        const auto out = Draw(box, bitmap, c.text, c.maxWidth, 3);
        EXPECT_EQ(out.Lines, c.lines) << c.text;
        const auto [first, last] = InkColumns(bitmap);
        EXPECT_NEAR(first, 10, 2) << c.text;
        if (c.spread)
            EXPECT_GE(last, 10 + c.maxWidth - 3) << c.text;
        else
            EXPECT_LE(last, 10 + out.Width) << c.text;
    }
}

TEST(TextLayer, DilatationWidensEveryCharacter) {
    TZorvPaintBox box;
    TBitmap bitmap(600, 40);
    // Dilatation 3 must add more than 20 units over ten characters. GetTextRatio, given the same
    // dilatation and maxWidth, must return the width Draw measured.
    const auto plain = Draw(box, bitmap, "abcdefghij", 1000, 0);
    const auto wider = Draw(box, bitmap, "abcdefghij", 1000, 0, 3);
    EXPECT_GT(wider.Width, plain.Width + 20);
    int plainRatio = 0;
    box.GetTextRatio(bitmap.Canvas(), 0, 0, 0, 3, 1000, "abcdefghij", plainRatio);
    EXPECT_EQ(plainRatio, wider.Width);
}

// Turned 90 degrees about its top-left, the 101 x 21 layer runs upward from that corner. A point
// 50 above the corner hits, while a point inside the unturned rectangle and the corner itself
// miss. Unturned, x 200 (dx 100) lies on the exclusive right edge and misses.
TEST(TextLayer, PointsHitATurnedLayerAlongItsTurnedRectangle) {
    TZorvPaintBox box;
    auto& layer = AddText(box, "up", {100, 100, 200, 120});
    layer.Angle = 90;
    TLocation r;
    layer.ScreenRect(r);
    const auto at = [&](double dx, double dy) {
        return layer.PtInLayer(static_cast<int>(r.Left + dx), static_cast<int>(r.Top + dy));
    };
    EXPECT_TRUE(at(5, -50));  // above the corner, where the turned line runs
    EXPECT_FALSE(at(50, 10)); // inside the unturned rectangle
    EXPECT_FALSE(at(0, 0));   // exactly on the corner
    layer.Angle = 0;
    EXPECT_TRUE(at(50, 10));
    EXPECT_FALSE(at(100, 10)); // on the right edge
}

// Clone keeps the stored text, alignment, dilatation, data set index and Print flag, but
// ExportNumber comes back as 0.
TEST(TextLayer, ClonesKeepTheStoredTextAndTurnTheirCorner) {
    TZorvPaintBox box;
    auto& source = AddText(box, "  7 ", {10, 20, 109, 39}, TZorvGraphicText::taRight);
    source.TrimText = true;
    source.SetDilatation(2);
    source.Print = false;
    source.DataSetIndex = 4;
    source.ExportNumber = 9;
    auto& copy = dynamic_cast<TZorvGraphicText&>(*source.Clone(box, "", -1));
    EXPECT_EQ(copy.Name, source.Name);
    EXPECT_EQ(copy.StoredText(), "  7 ");
    EXPECT_EQ(copy.Text(), "7");
    EXPECT_EQ(copy.Alignment, TZorvGraphicText::taRight);
    EXPECT_EQ(copy.Dilatation(), 2);
    EXPECT_EQ(copy.DataSetIndex, 4);
    EXPECT_EQ(copy.ExportNumber, 0);
    EXPECT_FALSE(copy.Print); // a duplicated page prints what the original prints
    EXPECT_EQ(copy.Location, source.Location);

    // Turning 90 degrees maps the corner (10, 20) to (20, -10), and then the offset (5, 7) is
    // added. The clone keeps the layer's width of 100 and height of 20, both counted with both
    // edges.
    auto& turned = dynamic_cast<TZorvGraphicText&>(*source.CloneTransformed(box, "T", -1, 5, 7, 90));
    EXPECT_EQ(turned.Name, "T" + source.Name);
    EXPECT_NEAR(turned.Location.Left, 20 + 5, 1e-9);
    EXPECT_NEAR(turned.Location.Top, -10 + 7, 1e-9);
    EXPECT_NEAR(turned.Location.Right, turned.Location.Left + 100, 1e-9);
    EXPECT_NEAR(turned.Location.Bottom, turned.Location.Top + 20, 1e-9);
    EXPECT_FLOAT_EQ(turned.Angle, 90);
}

// Escapement is in tenths of a degree. At 900 the text rises from (100, 100), with all ink above y
// 100 and none left of x 100. At -900 it runs downward, with all ink below and none right of x
// 100.
TEST(TextLayer, TurnedTextRunsFromTheCornerOfItsCell) {
    TZorvPaintBox box;
    const struct {
        int escapement;
        bool above, left;
    } cases[] = {{900, true, false}, {-900, false, true}};
    for (const auto& c : cases) {
        TBitmap bitmap(200, 200);
        bitmap.Canvas().SetFont(ArialFont(-20));
        int width = 0, lines = 0;
        box.AngleTextOut(bitmap.Canvas(), 100, 100, c.escapement, 0, 300, 0, "Turned", width, lines);
        int inkAbove = 0, inkBelow = 0, inkLeft = 0, inkRight = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if ((bitmap.Pixel(x, y) & 0xFF) < 128) {
                    (y < 100 ? inkAbove : inkBelow)++;
                    (x < 100 ? inkLeft : inkRight)++;
                }
        EXPECT_GT(c.above ? inkAbove : inkBelow, 50) << c.escapement;
        EXPECT_EQ(c.above ? inkBelow : inkAbove, 0) << c.escapement;
        EXPECT_EQ(c.left ? inkRight : inkLeft, 0) << c.escapement;
    }
}
