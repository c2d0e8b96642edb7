/*
 * Tests the rich-text layout and edit control using the same measuring calls the layout relies on.
 * Small helpers build Arial attributes, add up per-character extents and font heights, and turn a
 * laid-out document back into its line strings. Line breaking, line heights, alignment and
 * justification are checked against widths computed from the font, not fixed pixel counts. A
 * drawing test renders into a bitmap and locates the coloured pixels. A last test covers the edit
 * control's plain-text loading, selection attributes, change notices and paragraph alignment.
 */
#include "platform/richedit/RichLayout.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/richedit/RichEdit.h"

#include <gtest/gtest.h>

using namespace platform::richedit;
namespace pc = platform::canvas;

namespace {

// Only the font name, size field and colour are set; every other field keeps the TCharAttributes
// default, so attributes compare equal when these three match.
TCharAttributes Arial(int halfPoints, pc::TColor color = pc::clBlack) {
    TCharAttributes a;
    a.FontName = "Arial";
    a.SizeHalfPoints = halfPoints;
    a.Color = color;
    return a;
}

// Each character is measured on its own, not the string as a whole, so a width built here is a
// plain sum of single-character extents.
int CharsWidth(const TCharAttributes& attributes, const std::string& text) {
    pc::TFont font;
    ApplyAttributes(attributes, font);
    int width = 0;
    for (const char c : text)
        width += pc::TextExtent(font, std::string(1, c)).Cx;
    return width;
}

// The height from the font's text metrics, which the tests compare with each line's Height.
int LineHeight(const TCharAttributes& attributes) {
    pc::TFont font;
    ApplyAttributes(attributes, font);
    return pc::GetTextMetrics(font).Height;
}

// Start and End are offsets into chars.Text with End exclusive, so the result keeps any trailing
// blanks the line holds.
std::string LineText(const TRichCharacters& chars, const TRichLine& line) {
    return chars.Text.substr(line.Start, line.End - line.Start);
}

// Arial 30 is passed to Characters as the default attributes, and each line comes back as text, so
// line-break cases compare as lists of strings.
std::vector<std::string> Lines(const TRichDocument& document, int width) {
    const auto chars = document.Characters(Arial(30));
    const auto layout = LayoutText(chars, width);
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines)
        lines.push_back(LineText(chars, line));
    return lines;
}

} // namespace

TEST(RichLayout, BreaksLinesWhereTheWidthsSay) {
    const auto a = Arial(30);
    const auto text = TRichDocument::FromPlainText("aaa bbb (ccc) dd", a);
    const int twoWords = CharsWidth(a, "aaa bbb");
    const struct {
        int Width;
        std::vector<std::string> Lines;
    } cases[] = {
        // "bbb" just fits; a bracket is a word of its own that stays on the line
        {twoWords, {"aaa bbb (", "ccc) dd"}},
        {twoWords - 1, {"aaa ", "bbb (", "ccc) dd"}}, // one pixel less: "bbb" moves
        {CharsWidth(a, "aaa bbb (ccc)"), {"aaa bbb (ccc) ", "dd"}},
        {100000, {"aaa bbb (ccc) dd"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(text, c.Width), c.Lines) << c.Width;

    // A word wider than the line is split where it reaches the width, also
    // after a word that it followed on the line.
    const auto long_ = TRichDocument::FromPlainText("ab abcdefghij", a);
    // At five characters' width, "abcdefghij" cannot follow "ab " and cannot fit alone, so it
    // starts a new line and is cut after "abcde".
    const int five = CharsWidth(a, "abcde");
    EXPECT_EQ(Lines(long_, five), (std::vector<std::string>{"ab ", "abcde", "fghij"}));
    // Paragraph marks and line breaks end lines; an empty paragraph is a line.
    const auto paragraphs = TRichDocument::FromPlainText("one\r\n\r\ntwo\vthree", a);
    // "\r\n\r\n" leaves an empty paragraph between "one" and "two", "\v" breaks "two" from "three"
    // inside one paragraph, and the marks themselves are not in the line text.
    EXPECT_EQ(Lines(paragraphs, 100000), (std::vector<std::string>{"one", "", "two", "three"}));
}

TEST(RichLayout, LinesAreAsHighAsTheirTallestCharacterAndAligned) {
    TRichDocument document;
    document.Paragraphs = {{TParaAlignment::Right, {{"small ", Arial(20)}, {"BIG", Arial(60)}}},
                           {TParaAlignment::Center, {{"mid ", Arial(20)}}},
                           {TParaAlignment::Left, {}}};
    // Arial 40 is the default, but the empty third paragraph takes its height from the Arial 20
    // run before it, as the checks below show.
    const auto chars = document.Characters(Arial(40));
    const int width = 500;
    const auto layout = LayoutText(chars, width);
    ASSERT_EQ(layout.Lines.size(), 3u);
    EXPECT_EQ(layout.Lines[0].Height, LineHeight(Arial(60)));
    // Lines stack with no gap: the second line's Top equals the first line's height.
    EXPECT_EQ(layout.Lines[1].Top, LineHeight(Arial(60)));
    EXPECT_EQ(layout.Lines[1].Height, LineHeight(Arial(20)));
    // The empty last paragraph is as high as its mark's attributes (the
    // character before it).
    EXPECT_EQ(layout.Lines[2].Height, LineHeight(Arial(20)));
    EXPECT_EQ(layout.Height, LineHeight(Arial(60)) + 2 * LineHeight(Arial(20)));

    const auto& right = layout.Lines[0].Pieces;
    ASSERT_EQ(right.size(), 2u);
    // With right alignment, the last piece ends exactly at the width.
    EXPECT_EQ(right[1].X + right[1].Width, width);
    // Trailing blanks take no part in centring.
    const auto& centred = layout.Lines[1].Pieces.at(0);
    // Integer division: (500 - width of "mid") / 2, with the blank after "mid" left out of the
    // centred width.
    EXPECT_EQ(centred.X, (width - CharsWidth(Arial(20), "mid")) / 2);

    // An empty text is one line in the default attributes.
    const auto empty = LayoutText(TRichDocument().Characters(Arial(40)), width);
    ASSERT_EQ(empty.Lines.size(), 1u);
    EXPECT_EQ(empty.Height, LineHeight(Arial(40)));
}

TEST(RichLayout, JustifiedLinesReachBothEdgesButTheLast) {
    const auto a = Arial(30);
    auto document = TRichDocument::FromPlainText("aa bb  cc dd", a);
    document.Paragraphs[0].Alignment = TParaAlignment::Justify;
    const auto chars = document.Characters(a);
    // Eleven pixels beyond "aa bb  cc", so "dd" wraps and the first line has 11 pixels to spread.
    const int width = CharsWidth(a, "aa bb  cc") + 11;
    const auto layout = LayoutText(chars, width);
    ASSERT_EQ(layout.Lines.size(), 2u);
    const auto& pieces = layout.Lines[0].Pieces;
    // The second blank of the double blank forms a piece on its own, so there are four pieces.
    ASSERT_EQ(pieces.size(), 4u); // "aa ", "bb ", " ", "cc "
    EXPECT_EQ(pieces[0].X, 0);
    // The 11 pixels left over go to the two gaps between words, 6 and 5.
    EXPECT_EQ(pieces[1].X, CharsWidth(a, "aa ") + 6);
    // The lone blank piece moves only by the first gap's 6 and gets nothing before it; the
    // remaining 5 go before "cc ".
    EXPECT_EQ(pieces[2].X, CharsWidth(a, "aa bb ") + 6);
    // The blank after "cc" hangs past the edge, and "cc" itself ends exactly at the width.
    EXPECT_EQ(pieces[3].X + CharsWidth(a, "cc"), width);
    // The paragraph's last line stays at the left edge.
    EXPECT_EQ(layout.Lines[1].Pieces.at(0).X, 0);
}

TEST(RichLayout, DrawingPutsEachLineAndColourWhereTheLayoutSays) {
    TRichDocument document;
    document.Paragraphs = {
        {TParaAlignment::Left, {{"IIII ", Arial(30, pc::clRed)}, {"IIII", Arial(30, pc::clBlue)}}}};
    TRichEdit edit;
    edit.SetDocument(document);
    // Two pixels more than "IIII ", so the red word and its blank fit but the blue word does not.
    const int width = CharsWidth(Arial(30), "IIII ") + 2; // the blue word wraps
    const auto& layout = edit.Layout(width);
    ASSERT_EQ(layout.Lines.size(), 2u);

    pc::TBitmap bitmap(200, 100);
    // The rectangle runs from (10,20) to (10+width,90), so any red or blue pixel left of x 10,
    // from 10+width on, or above y 20 counts as outside.
    edit.FormatRange(bitmap.Canvas(), {10, 20, 10 + width, 90});
    int redTop = 1000, redBottom = -1, blueTop = 1000, blueLeft = 1000, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto c = bitmap.Pixel(x, y);
            // A pixel counts as red only with a high red part and a low blue part, and blue the
            // other way round, so black and grey pixels match neither.
            const bool red = pc::GetRValue(c) > 200 && pc::GetBValue(c) < 100;
            const bool blue = pc::GetBValue(c) > 200 && pc::GetRValue(c) < 100;
            if ((red || blue) && (x < 10 || x >= 10 + width || y < 20))
                ++outside;
            if (red)
                redTop = std::min(redTop, y), redBottom = std::max(redBottom, y);
            if (blue)
                blueTop = std::min(blueTop, y), blueLeft = std::min(blueLeft, x);
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GE(redTop, 20);
    EXPECT_LT(redBottom, 20 + layout.Lines[0].Height);
    // Blue starts no higher than the second line's Top and within 5 pixels of the left margin.
    EXPECT_GE(blueTop, 20 + layout.Lines[1].Top);
    EXPECT_LT(blueLeft, 10 + 5); // the wrapped word starts at the left edge
}

TEST(RichEdit, PlainTextSelectionAndChangeNotice) {
    TRichEdit edit;
    int changes = 0;
    edit.OnChange = [&](TRichEdit&) { ++changes; };
    edit.PlainText = true;
    // With PlainText set, the stream is taken as text, so the RTF markup is kept verbatim.
    edit.LoadFromStream("{\\rtf1 not read}");
    EXPECT_EQ(edit.Text(), "{\\rtf1 not read}");
    edit.PlainText = false;
    edit.LoadFromStream("{\\rtf1 a\\par {\\b b}c}");
    EXPECT_EQ(edit.Text(), "a\r\nbc");
    // Text holds "\r\n" between paragraphs, but GetTextLen counts the mark as one character: "a",
    // mark, "b", "c" makes 4.
    EXPECT_EQ(edit.GetTextLen(), 4); // one paragraph mark between paragraphs
    // One notice for each of the two loads.
    EXPECT_EQ(changes, 2);
    edit.SetSelStart(2);
    // Position 2 is "b", inside the bold group, and position 3 is "c", so the attributes reported
    // are those of the character at the position.
    EXPECT_EQ(edit.SelAttributes().Style, pc::fsBold);
    edit.SetSelStart(3);
    EXPECT_EQ(edit.SelAttributes().Style, 0u);
    edit.SetSelStart(99);
    // A start past the end is clamped to the length, 4.
    EXPECT_EQ(edit.SelStart(), 4);
    edit.SelectAll();
    // With everything selected, the alignment goes to both paragraphs.
    edit.SetParaAlignment(TParaAlignment::Center);
    EXPECT_EQ(edit.Document().Paragraphs[0].Alignment, TParaAlignment::Center);
    EXPECT_EQ(edit.Document().Paragraphs[1].Alignment, TParaAlignment::Center);
}
