/*
 * Checks the rich-text layer on its own: how its height follows its text, how text and RTF
 * round-trip, what a clone copies, how hit testing and read-only mode behave, and where painting
 * puts coloured runs. RichDocument gives a paint box with an 800 by 1100 page 0 and collects error
 * reports. Its Add only places a layer, and each test loads the text afterwards. LineHeight and
 * Width measure faces through the canvas, so expected sizes follow the platform's metrics. RTF
 * sizes are half-points, so \fs30 is 15 points, or 20 pixels.
 */
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

using namespace pageengine;
namespace pc = platform::canvas;

namespace {

struct RichDocument {
    TZorvPaintBox box;
    std::vector<std::string> errors;

    RichDocument() {
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        box.SetPageDimension(0, 800, 1100);
    }

    // Only sets the location; tests load text afterwards, so the layer is measured at this width.
    TZorvRichText& Add(TLocation location) {
        auto& layer = NewLayer<TZorvRichText>(box, 0);
        layer.SetLocation(location);
        return layer;
    }
};

int LineHeight(const std::string& font, int pixels) {
    pc::TFont f;
    f.SetName(font);
    f.SetHeight(-pixels);
    return pc::GetTextMetrics(f).Height;
}

// Arial only, summing each character's extent measured alone; the negative height matches the form
// the layer's font reports, -20 for 20 pixels.
int Width(const std::string& text, int pixels) {
    pc::TFont f;
    f.SetName("Arial");
    f.SetHeight(-pixels);
    int width = 0;
    for (const char c : text)
        width += pc::TextExtent(f, std::string(1, c)).Cx;
    return width;
}

// 20 pixels (15 points) of Arial, and 40 pixels (30 points) of Times.
const char* const kTwoSizes = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                              "\\f0\\fs30 small {\\f1\\fs60 BIG} small\\par next}";

} // namespace

TEST(RichTextLayer, IsAsHighAsItsTextAfterEveryChange) {
    RichDocument doc;
    auto& layer = doc.Add({100, 100, 300, 110});
    // A new layer has no data set (-1) and no dilatation, measures itself and does not justify.
    EXPECT_EQ(layer.DataSetIndex, -1);
    EXPECT_EQ(layer.Dilatation(), 0);
    EXPECT_TRUE(layer.MeasureFlag);
    EXPECT_FALSE(layer.JustifyFlag);

    // Empty: one "W" high in the layer's font.
    layer.SetText("");
    EXPECT_EQ(layer.Location.Bottom - layer.Location.Top, layer.TextHeight("W"));

    layer.SetText("one two");
    const int line = layer.TextHeight("W");
    // The top stays at 100 and the layer grows down by one "W" height per line: "one two" fits in
    // the 200-pixel width, and \r\n starts a second line.
    EXPECT_EQ(layer.Location.Bottom, 100 + line);
    layer.SetText("one two\r\nthree");
    EXPECT_EQ(layer.Location.Bottom, 100 + 2 * line);
    EXPECT_EQ(layer.Text(), "one two\r\nthree");

    // Lines as high as their tallest character; the width wraps.
    layer.LoadRTF(kTwoSizes);
    // The paragraph break comes back as \r\n in the plain text.
    EXPECT_EQ(layer.Text(), "small BIG small\r\nnext");
    // The first line is as tall as the 40-pixel Times of "BIG" and the second as the 20-pixel
    // Arial of "next". Two hundred pixels hold "small BIG small" on one line, and only the bottom
    // moves.
    EXPECT_EQ(layer.Location.Bottom, 100 + LineHeight("Times New Roman", 40) + LineHeight("Arial", 20));
    EXPECT_EQ(layer.Location.Left, 100);
    EXPECT_EQ(layer.Location.Right, 300);
    // The layer is narrowed to one "small " before loading, so the three words stack into three
    // Arial lines.
    layer.SetLocationRight(100 + Width("small ", 20));
    layer.LoadRTF("{\\rtf1\\fs30 small small small}");
    EXPECT_EQ(layer.Location.Bottom, 100 + 3 * LineHeight("Arial", 20));
    // The layer's font is a working font: it ends with the last character's.
    EXPECT_EQ(layer.Font().Height(), -20);

    // A location set afterwards holds until the text changes again.
    layer.SetLocationBottom(500);
    EXPECT_EQ(layer.Location.Bottom, 500);

    // Nothing is measured while the flag is off.
    layer.MeasureFlag = false;
    // With measuring off, a new text leaves the bottom that was set by hand at 500.
    layer.SetText("x");
    EXPECT_EQ(layer.Location.Bottom, 500);
    EXPECT_TRUE(doc.errors.empty());
}

TEST(RichTextLayer, TextAndRtfComeBackAsTheyWentIn) {
    RichDocument doc;
    auto& layer = doc.Add({0, 0, 400, 10});
    layer.LoadRTF(kTwoSizes);
    // The exported RTF starts with the RTF header. Loading it into a second layer must give an
    // equal document and the same RTF again, so the round trip is stable.
    const auto rtf = layer.GetRTF();
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    auto& other = doc.Add({0, 0, 400, 10});
    other.LoadRTF(rtf);
    EXPECT_EQ(other.Editor.Document(), layer.Editor.Document());
    EXPECT_EQ(other.GetRTF(), rtf);

    // Plain text stays plain even when it looks like RTF.
    other.SetText("{\\rtf1 \\b x}");
    EXPECT_EQ(other.Text(), "{\\rtf1 \\b x}");
    // Data that is no RTF loads as plain text.
    other.LoadRTF("just text");
    EXPECT_EQ(other.Text(), "just text");
    // Damaged RTF gives what could be read, and no report.
    other.LoadRTF(std::string("{\\rtf1 ") + std::string(100000, '{') + "\\fs999999999999 x");
    EXPECT_EQ(other.Text(), "");
    EXPECT_TRUE(doc.errors.empty());
}

TEST(RichTextLayer, CloneTakesTheContentAndMeasuresIt) {
    RichDocument doc;
    // Adds page 1 so the clone has a page to go to.
    doc.box.AddPage();
    auto& layer = doc.Add({50, 60, 250, 70});
    layer.Name = "Rich";
    layer.Visible = false;
    layer.SetDilatation(7);
    layer.DataSetIndex = 3;
    layer.LoadRTF(kTwoSizes);
    // Clone takes the box, a name (empty keeps the source's name) and the target page index.
    auto* copy = dynamic_cast<TZorvRichText*>(layer.Clone(doc.box, "", 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PageIndex, 1);
    EXPECT_EQ(copy->Name, "Rich");
    EXPECT_FALSE(copy->Visible);
    // Name, visibility and the document are copied. The copy keeps the top but measures its own
    // bottom, which matches the source's. Dilatation and data set index are not carried over and
    // return to their defaults.
    EXPECT_EQ(copy->Editor.Document(), layer.Editor.Document());
    EXPECT_EQ(copy->Location.Top, 60);
    EXPECT_EQ(copy->Location.Bottom, layer.Location.Bottom);
    EXPECT_EQ(copy->Dilatation(), 0);
    EXPECT_EQ(copy->DataSetIndex, -1);
    EXPECT_EQ(layer.Clone(doc.box, "Other", 0)->Name, "Other");
}

TEST(RichTextLayer, HitTestingIsStrictAndReadOnlyDocumentsSelectNothing) {
    RichDocument doc;
    auto& layer = doc.Add({10, 20, 110, 30});
    layer.SetText("x");
    TLocation r;
    // The hit points below are taken from the layer's on-screen rectangle.
    layer.ScreenRect(r);
    EXPECT_TRUE(layer.PtInLayer(static_cast<int>(r.Left) + 1, static_cast<int>(r.Top) + 1));
    // Points on the left, right or bottom edge are outside; a point one pixel in from the left and
    // top is inside.
    EXPECT_FALSE(layer.PtInLayer(static_cast<int>(r.Left), static_cast<int>(r.Top) + 1));
    EXPECT_FALSE(layer.PtInLayer(static_cast<int>(r.Right), static_cast<int>(r.Top) + 1));
    EXPECT_FALSE(layer.PtInLayer(static_cast<int>(r.Left) + 1, static_cast<int>(r.Bottom)));

    doc.box.SetReadOnly(true);
    // The press at (15, 25) lies inside the layer's 10..110 by 20..30 location. It selects nothing
    // while the box is read-only, and the same press selects once read-only is cleared.
    layer.MouseDown(TMouseButton::mbLeft, ssLeft, 15, 25);
    EXPECT_FALSE(layer.Selected());
    doc.box.SetReadOnly(false);
    layer.MouseDown(TMouseButton::mbLeft, ssLeft, 15, 25);
    EXPECT_TRUE(layer.Selected());
}

TEST(RichTextLayer, PaintingPutsTheRunsInTheLayersRectangle) {
    RichDocument doc;
    // Two pixels beyond "IIII " leave no room for the second "IIII", so the blue word wraps.
    auto& layer = doc.Add({40, 30, 40.0 + Width("IIII ", 20) + 2, 40});
    // Colour index 1 is pure red and index 2 pure blue, chosen by \cf1 and \cf2.
    layer.LoadRTF("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                  "\\fs30\\cf1 IIII \\cf2 IIII}");
    const int line = LineHeight("Arial", 20);
    ASSERT_EQ(layer.Location.Bottom, 30 + 2 * line); // the blue word wraps

    pc::TBitmap bitmap(300, 200);
    // Shifted as the view shifts it: 10 across, 5 up, the page 20 down.
    layer.DrawLayer(bitmap.Canvas(), 10, 5, 20);
    // Expected rectangle: left 40 - 10 = 30 and top 30 - 5 + 20 = 45.
    const int left = 30, top = 45;
    // The row ranges start at 1000 and -1 so the first coloured pixel sets both ends; stray counts
    // non-white pixels outside the rectangle.
    int redRows[2] = {1000, -1}, blueRows[2] = {1000, -1}, blueLeft = 1000, stray = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const auto c = bitmap.Pixel(x, y);
            // Colours are classed by thresholds, so edge pixels blended toward white that are
            // neither mostly red nor mostly blue are ignored.
            const bool red = pc::GetRValue(c) > 200 && pc::GetBValue(c) < 100;
            const bool blue = pc::GetBValue(c) > 200 && pc::GetRValue(c) < 100;
            const bool inside =
                x >= left && x < left + Width("IIII ", 20) + 2 && y >= top && y < top + 2 * line;
            if (!inside && c != pc::clWhite)
                ++stray;
            if (red)
                redRows[0] = std::min(redRows[0], y), redRows[1] = std::max(redRows[1], y);
            if (blue) {
                blueRows[0] = std::min(blueRows[0], y), blueRows[1] = std::max(blueRows[1], y);
                blueLeft = std::min(blueLeft, x);
            }
        }
    // Red rows must stay within the first line and blue rows within the second, and the blue word
    // must start within five pixels of the left edge.
    EXPECT_GE(redRows[0], top);
    EXPECT_LT(redRows[1], top + line);
    EXPECT_GE(blueRows[0], top + line);
    EXPECT_LT(blueRows[1], top + 2 * line);
    EXPECT_GE(blueLeft, left);
    EXPECT_LT(blueLeft, left + 5);
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(doc.errors.empty());

    // With the justify flag, painting first justifies every paragraph and
    // keeps the selection.
    layer.LoadRTF("{\\rtf1 a\\par\\qc b}");
    // The caret after "a" must still be at 1 after painting has rewritten the alignment.
    layer.Editor.SetSelStart(1);
    layer.JustifyFlag = true;
    layer.DrawLayer(bitmap.Canvas(), 0, 0, 0);
    // Both the default-aligned and the centred paragraph end up justified.
    for (const auto& paragraph : layer.Editor.Document().Paragraphs)
        EXPECT_EQ(paragraph.Alignment, platform::richedit::TParaAlignment::Justify);
    EXPECT_EQ(layer.Editor.SelStart(), 1);
}
