/*
 * Checks that rich-text layers exported to PDF place each formatted run where the layer lays it
 * out, split a word wider than the layer, write nothing for empty or unmeasured layers, and
 * underline only underlined runs. Each test builds an 800 by 1100 page through RichPdf and adds a
 * layer whose location is set before its RTF loads. It then exports to a temporary file and reads
 * the words, fonts or raw content back with the PDF readers. Expected positions come from Width
 * and LineHeight, which measure the same faces through the canvas, so the checks follow the
 * platform's own metrics.
 */
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <regex>

using namespace pageengine;
using pdfreaders::TempFolder;
namespace pc = platform::canvas;

namespace {

// Holds the paint box, the error reports its event collects, and the temporary folder the PDF goes
// to; page 0 is sized 800 by 1100 before any layer is added.
struct RichPdf {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    TempFolder folder;

    RichPdf() {
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        box.SetPageDimension(0, 800, 1100);
    }

    // The location is set first so the RTF is laid out to that width; loading then moves the
    // layer's bottom to the height of its text, as the first test asserts.
    TZorvRichText& Add(TLocation location, const std::string& rtf) {
        auto& layer = NewLayer<TZorvRichText>(box, 0);
        layer.SetLocation(location);
        layer.LoadRTF(rtf);
        return layer;
    }

    // Writes every page from 0 to the last into rich.pdf inside the temporary folder and returns
    // that path.
    std::string Export() {
        const auto file = folder / "rich.pdf";
        box.PDF(0, box.PagesCount() - 1, file);
        return file;
    }
};

// Sums the extent of each character measured alone, not one extent of the whole string, so pairs
// of letters never change the total. The height is passed negated, the same form the layer's font
// reports after \fs30: -20 for 20 pixels.
int Width(const std::string& font, int pixels, const std::string& text, pc::TFontStyles style = 0) {
    pc::TFont f;
    f.SetName(font);
    f.SetHeight(-pixels);
    f.SetStyle(style);
    int width = 0;
    for (const char c : text)
        width += pc::TextExtent(f, std::string(1, c)).Cx;
    return width;
}

int LineHeight(const std::string& font, int pixels) {
    pc::TFont f;
    f.SetName(font);
    f.SetHeight(-pixels);
    return pc::GetTextMetrics(f).Height;
}

// Font table with f0 Arial and f1 Times New Roman, and a colour table whose index 1 is the red
// chosen by \cf1. The document group is left open and is closed by the final brace of the text
// appended to it.
const char* const kFonts = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                           "{\\colortbl;\\red200\\green0\\blue0;}";

} // namespace

TEST(RichTextPdf, EachRunLandsWhereThePageShowsIt) {
    RichPdf doc;
    const int left = 100, top = 200;
    // 20-pixel Arial: "Hello " and "bold" on the first line, "Times" wraps.
    const int width = Width("Arial", 20, "Hello bold ") + 5;
    auto& layer = doc.Add({left, top, static_cast<double>(left + width), top + 10},
                          std::string(kFonts) + "\\fs30 Hello {\\b bold} {\\f1\\cf1 Times}\\par next}");
    const int line = LineHeight("Arial", 20);
    // Three lines ("Hello bold", "Times", "next"), each taken as one 20-pixel Arial line; the
    // bottom given as top + 10 is replaced by the measured height.
    ASSERT_EQ(layer.Location.Bottom, top + 3 * line);
    const auto file = doc.Export();
    EXPECT_TRUE(doc.errors.empty());

    const auto words = pdfreaders::Words(file);
    const auto* hello = pdfreaders::FindWord(words, "Hello");
    const auto* bold = pdfreaders::FindWord(words, "bold");
    const auto* times = pdfreaders::FindWord(words, "Times");
    const auto* next = pdfreaders::FindWord(words, "next");
    ASSERT_TRUE(hello && bold && times && next);
    EXPECT_NEAR(hello->XMin, left, 1);
    // YMin is the top of the glyph box, a few points below the line top, hence the wider tolerance
    // than for x.
    EXPECT_NEAR(hello->YMin, top, 4);
    // The second run starts where the first one ends on the page.
    EXPECT_NEAR(bold->XMin, left + Width("Arial", 20, "Hello "), 1);
    EXPECT_NEAR(bold->XMax, left + Width("Arial", 20, "Hello ") + Width("Arial", 20, "bold", pc::fsBold), 1);
    EXPECT_NEAR(bold->YMin, hello->YMin, 0.5);
    // The wrapped word starts the next line at the layer's left edge, and
    // takes the width the page gives it.
    EXPECT_NEAR(times->XMin, left, 1);
    // (the two faces' ascents differ by a few points)
    EXPECT_NEAR(times->YMin - hello->YMin, line, 5);
    EXPECT_NEAR(times->XMax - times->XMin, Width("Times New Roman", 20, "Times"), 1.5);
    EXPECT_NEAR(next->XMin, left, 1);
    EXPECT_NEAR(next->YMin - hello->YMin, 2 * line, 3);

    // Each run with its own font.
    std::vector<std::string> names;
    for (const auto& font : pdfreaders::Fonts(file))
        names.push_back(font.Name);
    const auto has = [&](const std::string& part) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    // Times New Roman is expected under the standard Times-Roman name, and the bold run needs a
    // face of its own: regular Arial, bold Arial and Times make exactly three fonts.
    EXPECT_TRUE(has("Times-Roman")) << ::testing::PrintToString(names);
    EXPECT_TRUE(has("Bold")) << ::testing::PrintToString(names);
    EXPECT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
}

TEST(RichTextPdf, AWordWiderThanTheLayerIsSplitWhereItReachesTheWidth) {
    RichPdf doc;
    const int left = 50, top = 80;
    // The layer is exactly as wide as "ABCDE", so "AB" takes the first line and "ABCDEFGHIJ",
    // wider than the whole layer, is cut after its fifth letter.
    const int five = Width("Arial", 20, "ABCDE");
    doc.Add({left, top, static_cast<double>(left + five), top + 10}, "{\\rtf1\\fs30 AB ABCDEFGHIJ}");
    const auto words = pdfreaders::Words(doc.Export());
    const auto* first = pdfreaders::FindWord(words, "ABCDE");
    const auto* rest = pdfreaders::FindWord(words, "FGHIJ");
    ASSERT_TRUE(first && rest) << words.size();
    const int line = LineHeight("Arial", 20);
    EXPECT_NEAR(first->XMin, left, 1);
    EXPECT_NEAR(rest->XMin, left, 1);
    EXPECT_NEAR(rest->YMin - first->YMin, line, 3);
    EXPECT_GT(first->YMin, top + line - 4); // below the line of "AB"
}

TEST(RichTextPdf, EmptyOrUnmeasuredLayersWriteNothing) {
    RichPdf doc;
    // One layer has no text at all. The other has text, but its measure flag is turned off only
    // after loading, so the export itself must skip it: no word and no font object may appear.
    doc.Add({10, 10, 200, 20}, "");
    auto& off = doc.Add({10, 100, 200, 110}, "{\\rtf1 hidden}");
    off.MeasureFlag = false;
    const auto file = doc.Export();
    EXPECT_TRUE(pdfreaders::Words(file).empty());
    EXPECT_TRUE(pdfreaders::Fonts(file).empty());
    EXPECT_TRUE(doc.errors.empty());
}

TEST(RichTextPdf, OnlyTheUnderlinedWordIsUnderlined) {
    RichPdf doc;
    const int left = 60, top = 90;
    doc.Add({left, top, 500, top + 10}, "{\\rtf1\\fs30 {\\ul under} plain}");
    const auto file = doc.Export();
    const auto plainFile = doc.folder / "plain.pdf";
    // qpdf in QDF mode with object streams disabled writes content streams uncompressed, so the
    // drawing operators can be matched as text.
    ASSERT_EQ(pdfreaders::RunTool({"qpdf", "--qdf", "--object-streams=disable", file, plainFile}).ExitCode,
              0);
    const auto content = pdfreaders::ReadFile(plainFile);
    // Lines are stroked paths: "x y m x y l S".
    static const std::regex stroke(R"(([-\d.]+) ([-\d.]+) m\s+([-\d.]+) ([-\d.]+) l\s+S)");
    std::vector<std::pair<double, double>> lines;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), stroke); it != std::sregex_iterator();
         ++it)
        lines.emplace_back(std::stod((*it)[1]), std::stod((*it)[3]));
    // Exactly one stroke is expected, the underline of "under", running from the layer's left edge
    // to the end of that word; "plain" adds none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].first, left, 0.5);
    EXPECT_NEAR(lines[0].second, left + Width("Arial", 20, "under"), 1);
}
