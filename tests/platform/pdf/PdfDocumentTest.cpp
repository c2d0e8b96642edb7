/*
 * Drives the PDF document end to end. Each test builds a document through PdfDocument, saves it
 * into a temporary folder, and reads the file back with the pdfreaders helpers: page information,
 * extracted words with their boxes, or the content uncompressed by qpdf. It then checks positions,
 * widths and operators. Most tests start from TopLeftDocument, so coordinates are points measured
 * down from the page's top-left corner; this is why a word's baseline y lies between its YMin and
 * YMax. Text size, scaling, alignment, underline and the selected font act on every later measure
 * or draw, so the order of calls inside a test matters.
 */
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

using namespace platform::pdf;
using pdfreaders::TempFolder;

namespace {

// Origin, units and size are set before anything is drawn, so every coordinate a test passes
// afterwards is a point measured from the top-left corner.
std::unique_ptr<PdfDocument> TopLeftDocument(double width, double height) {
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    pdf->SetMeasurementUnits(Units::Points);
    pdf->SetPageSize(width, height);
    return pdf;
}

} // namespace

TEST(PdfDocument, PagesTakeTheirSizeAndTheDocumentItsInformation) {
    TempFolder folder;
    auto pdf = TopLeftDocument(800, 1100);
    pdf->SetInformation(InfoEntry::Title, "Fattura \x80 1 \xE8 \x93ok\x94");
    pdf->SetInformation(InfoEntry::Author, "Autore");
    pdf->SetInformation(InfoEntry::Subject, "Oggetto");
    pdf->SetInformation(InfoEntry::Creator, "Orvex Reports (https://www.orvex.it)");
    pdf->NewPage(); // keeps the selected page's size
    pdf->NewPage();
    // Only the third page is resized; the first two keep 800 x 1100, which is what the size checks
    // below expect.
    pdf->SetPageSize(300, 200);
    const auto file = folder / "out.pdf";
    pdf->SaveToFile(file);

    // The options ask for pages 1 to 3, so the result holds a size entry for each page, keyed with
    // the padded labels the checks use.
    auto info = pdfreaders::Info(file, {"-f", "1", "-l", "3"});
    EXPECT_EQ(info["Pages"], "3");
    // The title was given as single-byte characters above 127; read back, the entry must yield
    // these Unicode characters, so it cannot be stored byte for byte as given.
    EXPECT_EQ(info["Title"], "Fattura \u20AC 1 \u00E8 \u201Cok\u201D");
    EXPECT_EQ(info["Author"], "Autore");
    EXPECT_EQ(info["Subject"], "Oggetto");
    EXPECT_EQ(info["Creator"], "Orvex Reports (https://www.orvex.it)");
    EXPECT_EQ(info["Page    1 size"], "800 x 1100 pts");
    EXPECT_EQ(info["Page    2 size"], "800 x 1100 pts");
    EXPECT_EQ(info["Page    3 size"], "300 x 200 pts");
}

TEST(PdfDocument, TextLandsWhereItIsDrawnFromTheTopLeftCorner) {
    TempFolder folder;
    auto pdf = TopLeftDocument(800, 1100);
    ASSERT_NE(pdf->AddStandardFont(StandardFont::Helvetica), 0);
    pdf->SetTextSize(20);
    EXPECT_TRUE(pdf->DrawText("Left", 100, 150));
    // Measured before the alignment changes, so this is the width of the 20-point text later drawn
    // right-aligned.
    const double width = pdf->MeasureText("Right");
    pdf->SetTextAlignment(TextAlign::Right);
    // Right alignment puts the text's end, not its start, at x = 500; the check on XMax confirms
    // it, and the check on width confirms the measurement.
    EXPECT_TRUE(pdf->DrawRotatedText("Right", 0, 500, 300));
    pdf->SetTextAlignment(TextAlign::Centre);
    EXPECT_TRUE(pdf->DrawRotatedText("Centre", 0, 400, 400));
    pdf->SetTextAlignment(TextAlign::Left);
    // Ninety degrees turns the text counter-clockwise about its start point (200, 600).
    EXPECT_TRUE(pdf->DrawRotatedText("Up", 90, 200, 600));
    // A negative angle and an empty text, through either drawing call, make the call return false;
    // "Never" must then be missing from the words.
    EXPECT_FALSE(pdf->DrawRotatedText("Never", -90, 200, 700));
    EXPECT_FALSE(pdf->DrawRotatedText("", 0, 200, 700));
    EXPECT_FALSE(pdf->DrawText("", 200, 700));
    const auto file = folder / "text.pdf";
    pdf->SaveToFile(file);

    const auto words = pdfreaders::Words(file);
    const auto* left = pdfreaders::FindWord(words, "Left");
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->XMin, 100, 0.5);
    // The baseline at y = 150 lies inside the word's box, and the box's top lies less than 25
    // points above it, which suits 20-point text.
    EXPECT_LT(left->YMin, 150);
    EXPECT_GT(left->YMax, 150);
    EXPECT_GT(left->YMin, 125);

    const auto* right = pdfreaders::FindWord(words, "Right");
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->XMax, 500, 0.5);
    EXPECT_NEAR(right->XMax - right->XMin, width, 0.5);

    const auto* centre = pdfreaders::FindWord(words, "Centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR((centre->XMin + centre->XMax) / 2, 400, 0.5);

    // Turned a quarter counter-clockwise: it rises from its start point.
    const auto* up = pdfreaders::FindWord(words, "Up");
    ASSERT_NE(up, nullptr);
    EXPECT_NEAR(up->YMax, 600, 0.5);
    // The word must reach more than 15 points above its start, so it really runs upwards, while
    // still straddling x = 200.
    EXPECT_LT(up->YMin, 600 - 15);
    EXPECT_LT(up->XMin, 200);
    EXPECT_GT(up->XMax, 200);
    EXPECT_EQ(pdfreaders::FindWord(words, "Never"), nullptr);
}

TEST(PdfDocument, MeasuresInTheSelectedFontSizeAndScaling) {
    auto pdf = TopLeftDocument(600, 800);
    // With no font added, the width is zero rather than an error.
    EXPECT_EQ(pdf->MeasureText("W"), 0); // no font yet
    ASSERT_NE(pdf->AddStandardFont(StandardFont::Helvetica), 0);
    // 0.944 is W's Helvetica width per unit of size; at the default size of 12 it gives 11.328.
    EXPECT_NEAR(pdf->MeasureText("W"), 12 * 0.944, 1e-9); // the default size
    // Widths known and not yet read in one text, then all known.
    EXPECT_NEAR(pdf->MeasureText("WWWWW xW"), 12 * (6 * 0.944 + 0.278 + 0.5), 1e-9);
    // Four x at 0.5 and one space at 0.278 give 12 * 2.278 = 27.336.
    EXPECT_NEAR(pdf->MeasureText("xx xx"), 12 * (4 * 0.5 + 0.278), 1e-9);
    pdf->SetTextSize(10);
    // At size 10, two W give 10 * 2 * 0.944 = 18.88.
    EXPECT_NEAR(pdf->MeasureText("WW"), 18.88, 1e-9);
    pdf->SetHorizontalTextScaling(250); // beyond what PDF viewers are asked to stretch
    // Scaling 250 multiplies the width by 2.5, so 18.88 * 2.5 = 47.2; the measurement is not
    // capped.
    EXPECT_NEAR(pdf->MeasureText("WW"), 47.2, 1e-9);
    pdf->SetHorizontalTextScaling(100);
    pdf->SetTextSize(1000); // beyond the library's largest size
    // Size 1000 gives 1000 * 0.944 = 944, so the measurement follows the asked size without a
    // clamp.
    EXPECT_NEAR(pdf->MeasureText("W"), 944, 1e-9);
    const int courier = pdf->AddStandardFont(StandardFont::Courier);
    // The result 12 * 1.2 is two characters at 0.6 each, so Courier, the font just added, is the
    // one measuring.
    EXPECT_NEAR(pdf->MeasureText("iW"), 12 * 1.2, 1e-9);
    EXPECT_TRUE(pdf->SetCharacterWidth('i', 100));
    // A width of 100 for 'i' counts as 0.1 of the size, so "iW" becomes 12 * (0.1 + 0.6) = 8.4.
    EXPECT_NEAR(pdf->MeasureText("iW"), 12 * 0.7, 1e-9);
    // One past the number of the last font added is refused, while 1 selects Helvetica, the first
    // font added, again.
    EXPECT_FALSE(pdf->SelectFont(courier + 1));
    EXPECT_TRUE(pdf->SelectFont(1));
    EXPECT_NEAR(pdf->MeasureText("W"), 12 * 0.944, 1e-9);
}

TEST(PdfDocument, StretchedAndHugeTextKeepsItsMeasuredWidth) {
    TempFolder folder;
    auto pdf = TopLeftDocument(2000, 1000);
    pdf->AddStandardFont(StandardFont::Helvetica);
    const struct {
        const char* text;
        double size, scaling, y;
    } cases[] = {{"Wide", 20, 400, 100}, {"Narrow", 20, 20, 200}, {"Huge", 700, 100, 900}};
    std::vector<double> widths;
    for (const auto& c : cases) {
        pdf->SetTextSize(c.size);
        pdf->SetHorizontalTextScaling(c.scaling);
        // Measured with the size and scaling in force for the draw that follows, so each recorded
        // width is the one the drawn word must span.
        widths.push_back(pdf->MeasureText(c.text));
        pdf->DrawText(c.text, 50, c.y);
    }
    const auto file = folder / "stretch.pdf";
    pdf->SaveToFile(file);
    const auto words = pdfreaders::Words(file);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto* word = pdfreaders::FindWord(words, cases[i].text);
        ASSERT_NE(word, nullptr) << cases[i].text;
        EXPECT_NEAR(word->XMin, 50, 0.5) << cases[i].text;
        // The extracted width must match the measurement within one percent, whatever the scaling
        // or size.
        EXPECT_NEAR(word->XMax - word->XMin, widths[i], 0.01 * widths[i]) << cases[i].text;
    }
}

TEST(PdfDocument, WrappedTextBreaksWithinTheWidthAndJustifiesEveryLine) {
    TempFolder folder;
    auto pdf = TopLeftDocument(600, 800);
    pdf->AddStandardFont(StandardFont::Helvetica);
    pdf->SetTextSize(10);
    // The width is just under one W, so not even a single character fits, and the call fails
    // instead of drawing.
    EXPECT_FALSE(pdf->DrawWrappedText("too narrow", pdf->MeasureText("W") - 0.1, 10, 10));
    pdf->SetTextAlignment(TextAlign::Justify);
    // Justified at width 120 from x = 100, every line must span to x = 220.
    EXPECT_TRUE(pdf->DrawWrappedText("alpha beta gamma delta epsilon zeta", 120, 100, 100));
    pdf->SetTextAlignment(TextAlign::Right);
    EXPECT_TRUE(pdf->DrawWrappedText("one two", 200, 100, 300));
    const auto file = folder / "wrap.pdf";
    pdf->SaveToFile(file);

    const auto words = pdfreaders::Words(file);
    const auto* alpha = pdfreaders::FindWord(words, "alpha");
    const auto* zeta = pdfreaders::FindWord(words, "zeta");
    ASSERT_TRUE(alpha && zeta);
    EXPECT_NEAR(alpha->XMin, 100, 0.5);
    // zeta's top lies at or below alpha's bottom, less one point of slack, so it went onto a later
    // line.
    EXPECT_GT(zeta->YMin, alpha->YMax - 1); // on a later line
    EXPECT_NEAR(zeta->XMax, 220, 0.5);      // the last line is spread as well
    // Only the justified paragraph lies above y = 250; the right-aligned text at y = 300 is kept
    // out of this bounds check.
    for (const auto& word : words)
        if (word.YMin < 250) {
            EXPECT_GE(word.XMin, 99.5) << word.Text;
            EXPECT_LE(word.XMax, 220.5) << word.Text;
        }
    const auto* two = pdfreaders::FindWord(words, "two");
    ASSERT_NE(two, nullptr);
    // Right alignment ends "two", the last word of its text, at x = 100 + 200 = 300.
    EXPECT_NEAR(two->XMax, 300, 0.5);
}

TEST(PdfDocument, UnderlineAndStrikeOutAreLinesInTheTextColour) {
    TempFolder folder;
    auto pdf = TopLeftDocument(400, 200);
    pdf->AddStandardFont(StandardFont::TimesRoman);
    pdf->SetTextSize(40);
    pdf->SetTextColour(1, 0, 0);
    pdf->SetUnderline(true);
    pdf->SetStrikeOut(true);
    pdf->DrawText("Struck", 20, 100);
    const auto file = folder / "lines.pdf";
    pdf->SaveToFile(file);
    // qpdf's QDF mode writes the content streams uncompressed, so the operators can be searched as
    // text.
    const auto content = pdfreaders::RunTool({"qpdf", "--qdf", "--object-streams=disable", file, "-"}).Out;
    // Text filled (the page's own mode 0, so no mode is written), then two
    // stroked lines in red.
    EXPECT_EQ(content.find(" Tr\n"), std::string::npos);
    // RG sets the stroking colour, so the lines take the red text colour.
    EXPECT_NE(content.find("1 0 0 RG"), std::string::npos);
    std::size_t strokes = 0;
    for (auto at = content.find("\nS\n"); at != std::string::npos; at = content.find("\nS\n", at + 1))
        ++strokes;
    // One stroke for the underline and one for the strike-out, each an S operator on a line of its
    // own.
    EXPECT_EQ(strokes, 2u);
    EXPECT_NE(pdfreaders::FindWord(pdfreaders::Words(file), "Struck"), nullptr);
}

// Texts drawn one after another share a text object; it closes before any
// path, saved state or new page, and every text still lands where it is put.
TEST(PdfDocument, TextsShareATextObjectThatClosesBeforeAnythingElse) {
    TempFolder folder;
    auto pdf = TopLeftDocument(800, 1100);
    ASSERT_NE(pdf->AddStandardFont(StandardFont::Helvetica), 0);
    pdf->SetTextSize(20);
    const struct {
        const char* Text;
        double X, Y;
    } texts[] = {{"Uno", 100, 100},    {"Due", 300, 100}, {"Tre", 100, 200},  {"Quattro", 300, 300},
                 {"Cinque", 100, 400}, {"Sei", 300, 500}, {"Sette", 100, 600}};
    EXPECT_TRUE(pdf->DrawText(texts[0].Text, texts[0].X, texts[0].Y));
    EXPECT_TRUE(pdf->DrawText(texts[1].Text, texts[1].X, texts[1].Y));
    // A change of scaling between texts does not end the text object; the expected count of
    // objects relies on this.
    pdf->SetHorizontalTextScaling(120);
    EXPECT_TRUE(pdf->DrawText(texts[2].Text, texts[2].X, texts[2].Y));
    pdf->SetHorizontalTextScaling(100);
    // The path ends the first text object, and the next text opens a second one.
    pdf->DrawBox(BoxMode::Outline, 50, 250, 200, 20);
    EXPECT_TRUE(pdf->DrawText(texts[3].Text, texts[3].X, texts[3].Y));
    // The underline is a path drawn after its text, so it closes the object holding "Quattro" and
    // "Cinque".
    pdf->SetUnderline(true);
    EXPECT_TRUE(pdf->DrawText(texts[4].Text, texts[4].X, texts[4].Y));
    pdf->SetUnderline(false);
    // The transparent text is drawn inside a saved state, so it gets a text object of its own
    // within that state.
    ASSERT_TRUE(pdf->SetTransparency(50));
    EXPECT_TRUE(pdf->DrawText(texts[5].Text, texts[5].X, texts[5].Y));
    ASSERT_TRUE(pdf->SetTransparency(0));
    EXPECT_TRUE(pdf->DrawText(texts[6].Text, texts[6].X, texts[6].Y));
    // The new page closes the open object, and "Otto" opens the fifth.
    pdf->NewPage();
    EXPECT_TRUE(pdf->DrawText("Otto", 100, 100));
    const auto file = folder / "objects.pdf";
    pdf->SaveToFile(file);

    const auto words = pdfreaders::Words(file);
    for (const auto& t : texts) {
        const auto* word = pdfreaders::FindWord(words, t.Text);
        ASSERT_NE(word, nullptr) << t.Text;
        EXPECT_EQ(word->Page, 1) << t.Text;
        EXPECT_NEAR(word->XMin, t.X, 0.5) << t.Text;
        // Each baseline must lie inside its word's box, so no text took a neighbour's offset.
        EXPECT_LT(word->YMin, t.Y) << t.Text;
        EXPECT_GT(word->YMax, t.Y) << t.Text;
    }
    const auto* otto = pdfreaders::FindWord(words, "Otto");
    ASSERT_NE(otto, nullptr);
    EXPECT_EQ(otto->Page, 2);
    EXPECT_NEAR(otto->XMin, 100, 0.5);

    // Inside a text object only text, colour and text state; each object
    // closed, so each page's objects balance.
    const auto plain = folder / "plain.pdf";
    pdfreaders::RunTool({"qpdf", "--qdf", "--object-streams=disable", file, plain});
    std::istringstream content(pdfreaders::ReadFile(plain));
    // Path, state and XObject operators; any of them between BT and ET fails the check.
    const std::set<std::string> outside = {"q", "Q", "cm", "re", "m", "l", "c",
                                           "h", "S", "f",  "B",  "n", "Do"};
    int open = 0, objects = 0;
    for (std::string line; std::getline(content, line);) {
        // The operator is the line's last space-separated token; for a line with no space,
        // find_last_of gives npos, npos + 1 wraps to 0, and the whole line is taken.
        const std::string op = line.substr(line.find_last_of(' ') + 1);
        if (op == "BT") {
            EXPECT_EQ(open, 0);
            ++open;
            ++objects;
        } else if (op == "ET") {
            EXPECT_EQ(open, 1);
            --open;
        } else if (open > 0) {
            EXPECT_EQ(outside.count(op), 0U) << line;
        } else if (line == "endstream") {
            EXPECT_EQ(open, 0);
        }
    }
    EXPECT_EQ(open, 0);
    // One object for the first three texts, one up to the underline, one
    // inside the saved state of the transparent text, one after it, one on
    // the second page.
    EXPECT_EQ(objects, 5);
}

// Stretched, narrowed, turned and huge texts and texts of changed character
// widths follow one another in one text object, with a saved state between:
// each keeps its own place and width, none the stretch of the one before.
TEST(PdfDocument, MixedTextsInOneTextObjectKeepTheirPlaceAndWidth) {
    TempFolder folder;
    auto pdf = TopLeftDocument(1200, 1000);
    const int helvetica = pdf->AddStandardFont(StandardFont::Helvetica);
    const int courier = pdf->AddStandardFont(StandardFont::Courier);
    // Applied while Courier, the last font added, is selected.
    ASSERT_TRUE(pdf->SetCharacterWidth('i', 900));
    const struct {
        const char* Text;
        int Font;
        double Size, Scaling, Angle, X, Y;
        int Transparency;
    } texts[] = {
        {"Piana", helvetica, 20, 100, 0, 100, 100, 0},    {"Stretta", helvetica, 20, 80, 0, 300, 100, 0},
        {"Larga", helvetica, 20, 120, 0, 500, 130, 0},    {"Larghissima", helvetica, 20, 400, 0, 100, 200, 0},
        {"Dopo", helvetica, 20, 120, 0, 700, 200, 0},     {"Girata", helvetica, 20, 100, 90, 900, 400, 0},
        {"Seguente", helvetica, 20, 120, 0, 100, 300, 0}, {"Larghezze", courier, 20, 120, 0, 300, 300, 0},
        {"Ancora", helvetica, 20, 120, 0, 700, 300, 0},   {"Mo", helvetica, 700, 100, 0, 100, 900, 0},
        {"Velata", helvetica, 20, 80, 0, 100, 400, 50},   {"Ultima", helvetica, 20, 80, 0, 300, 450, 0},
        {"Piccola", helvetica, 5, 100, 0, 500, 450, 0}};
    // Each entry sets font, size, scaling and transparency before it is measured and drawn, so
    // each text differs from the one before in one or two of them, with the transparent "Velata"
    // putting a saved state between.
    std::vector<double> widths;
    for (const auto& t : texts) {
        ASSERT_TRUE(pdf->SelectFont(t.Font));
        pdf->SetTextSize(t.Size);
        pdf->SetHorizontalTextScaling(t.Scaling);
        ASSERT_TRUE(pdf->SetTransparency(t.Transparency));
        widths.push_back(pdf->MeasureText(t.Text));
        if (t.Angle == 0)
            EXPECT_TRUE(pdf->DrawText(t.Text, t.X, t.Y)) << t.Text;
        else
            EXPECT_TRUE(pdf->DrawRotatedText(t.Text, t.Angle, t.X, t.Y)) << t.Text;
    }
    const auto file = folder / "mixed.pdf";
    pdf->SaveToFile(file);

    const auto words = pdfreaders::Words(file);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const auto& t = texts[i];
        const auto* word = pdfreaders::FindWord(words, t.Text);
        ASSERT_NE(word, nullptr) << t.Text;
        if (t.Angle == 0) {
            EXPECT_NEAR(word->XMin, t.X, 0.5) << t.Text;
            EXPECT_NEAR(word->XMax - word->XMin, widths[i], 0.01 * widths[i]) << t.Text;
            EXPECT_LT(word->YMin, t.Y) << t.Text;
            EXPECT_GT(word->YMax, t.Y) << t.Text;
        } else { // upwards from its start
            EXPECT_NEAR(word->YMax, t.Y, 0.5) << t.Text;
            // Turned by 90 degrees, the measured width becomes the word's height, with its top at
            // the start y.
            EXPECT_NEAR(word->YMax - word->YMin, widths[i], 0.01 * widths[i]) << t.Text;
        }
    }
}

// Many lines in one text object land where the same lines land each in a
// text object of its own: moving from line to line loses nothing.
TEST(PdfDocument, LinesOfOneTextObjectLandWhereSeparateOnesDo) {
    TempFolder folder;
    auto pdf = TopLeftDocument(600, 1000);
    ASSERT_NE(pdf->AddStandardFont(StandardFont::Helvetica), 0);
    // A small size and a scaling of 93 make both positions and widths fractional.
    pdf->SetTextSize(3);
    pdf->SetHorizontalTextScaling(93);
    // Steps that five decimals round off: the rounding of each move must
    // not add up over the page.
    constexpr int kLines = 240;
    const auto at = [](int line) {
        return std::pair{30 + line * 1.1234549 - (line % 7) * 3.3333349, 20 + line * 3.9876549};
    };
    for (int page = 1; page <= 2; ++page) {
        for (int line = 0; line < kLines; ++line) {
            const auto [x, y] = at(line);
            EXPECT_TRUE(pdf->DrawText("R" + std::to_string(line), x, y));
            // On the second page, a line after each text closes the object, so every text there is
            // placed afresh; these texts are the reference.
            if (page == 2) // closes the text object
                pdf->DrawLine(0, 0, 1, 1);
        }
        if (page == 1)
            pdf->NewPage();
    }
    const auto file = folder / "lines.pdf";
    pdf->SaveToFile(file);

    const auto words = pdfreaders::Words(file);
    // Each label from R0 to R239 appears once on each page, which makes 2 * 240 words.
    ASSERT_EQ(words.size(), 2U * kLines);
    std::map<std::pair<int, std::string>, pdfreaders::Word> byPage;
    for (const auto& word : words)
        byPage[{word.Page, word.Text}] = word;
    for (int line = 0; line < kLines; ++line) {
        const std::string text = "R" + std::to_string(line);
        ASSERT_EQ(byPage.count({1, text}), 1U) << text;
        ASSERT_EQ(byPage.count({2, text}), 1U) << text;
        const auto& together = byPage[{1, text}];
        const auto& apart = byPage[{2, text}];
        // A tolerance of 0.0002 points means the moves inside the shared object must not drift
        // from the texts placed apart, even after 240 lines.
        EXPECT_NEAR(together.XMin, apart.XMin, 0.0002) << together.Text;
        EXPECT_NEAR(together.YMin, apart.YMin, 0.0002) << together.Text;
        EXPECT_NEAR(together.XMax, apart.XMax, 0.0002) << together.Text;
        // Both must also lie within half a point of the asked x.
        EXPECT_NEAR(together.XMin, at(line).first, 0.5) << together.Text;
    }
}

// A NUL inside a text is left out of the PDF, and the text measured without it.
TEST(PdfDocument, NulCharactersAreLeftOut) {
    TempFolder folder;
    auto pdf = TopLeftDocument(800, 1100);
    ASSERT_NE(pdf->AddStandardFont(StandardFont::Helvetica), 0);
    pdf->SetTextSize(20);
    // The length is given explicitly so the two NULs stay in the string; the literal alone would
    // end at the first one.
    const std::string withNul("Nu\0\0ll", 6);
    // The NULs add no width, so the text measures the same as "Null".
    EXPECT_DOUBLE_EQ(pdf->MeasureText(withNul), pdf->MeasureText("Null"));
    EXPECT_TRUE(pdf->DrawText(withNul, 100, 100));
    // A later text still lands, so the dropped NULs did not upset the rest of the content.
    EXPECT_TRUE(pdf->DrawText("Fine", 300, 100));
    const auto file = folder / "nul.pdf";
    pdf->SaveToFile(file);
    const auto words = pdfreaders::Words(file);
    const auto* word = pdfreaders::FindWord(words, "Null");
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->XMin, 100, 0.5);
    EXPECT_NEAR(word->XMax - word->XMin, pdf->MeasureText("Null"), 0.5);
    ASSERT_NE(pdfreaders::FindWord(words, "Fine"), nullptr);
}
