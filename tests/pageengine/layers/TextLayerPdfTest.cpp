/*
 * Tests how text layers are written to PDF by comparing the word boxes the PDF readers report with
 * what painting measured. TextDocument owns a paint box whose page 0 is 800 x 1100, collects error
 * events, and adds Arial text layers of character height 20; Export writes all pages to one file
 * in a temporary folder. Most tests call PaintAllPages before exporting, because the PDF follows
 * the width and line count painting leaves in LastTextWidth and LastLineCount. The justified test
 * shows that an export made before painting differs from one made after.
 */
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pageengine;
using pdfreaders::TempFolder;

namespace {

struct TextDocument {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    TempFolder folder;

    TextDocument() {
        // Error messages are collected so tests can check that painting and export raised none.
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        box.SetPageDimension(0, 800, 1100);
    }

    TZorvGraphicText& Add(const std::string& text, TLocation location, unsigned char alignment = 0,
                          float angle = 0, platform::canvas::TFontStyles style = 0) {
        auto& layer = NewLayer<TZorvGraphicText>(box, 0);
        platform::canvas::TFont font;
        font.SetName("Arial");
        // A negative height is a character height of 20, as opposed to a positive cell height; the
        // last test relies on this difference.
        font.SetHeight(-20);
        font.SetStyle(style);
        layer.SetFont(font);
        layer.SetLocation(location);
        layer.SetText(text);
        layer.Alignment = alignment;
        layer.Angle = angle;
        return layer;
    }

    // Writes page 0 through the last page. The file name never changes, so each call overwrites
    // the previous export.
    std::string Export() {
        const auto file = folder / "text.pdf";
        box.PDF(0, box.PagesCount() - 1, file);
        return file;
    }
};

} // namespace

// The five layers are: plain, stretched by dilatation 4, two cut to the 61-unit box from 100 to
// 160 (one left-aligned, one right-aligned), and one justified field 151 units wide.
TEST(TextLayerPdf, TheLineTakesInThePdfTheWidthItTakesOnThePage) {
    TextDocument doc;
    auto& plain = doc.Add("Hello World", {100, 200, 500, 222});
    auto& stretched = doc.Add("Stretched line", {100, 300, 500, 322});
    stretched.SetDilatation(4);
    auto& cut = doc.Add("ABCDEFGHIJKLMNOP", {100, 400, 160, 422});
    auto& cutRight = doc.Add("QRSTUVWXYZ0123456789", {300, 400, 360, 422}, TZorvGraphicText::taRight);
    auto& cutJustified = doc.Add("Mario Rossi Bianchi", {100, 500, 250, 522}, TZorvGraphicText::taJustify);
    doc.box.PaintAllPages();
    const auto file = doc.Export();
    EXPECT_TRUE(doc.errors.empty());

    const auto words = pdfreaders::Words(file);
    const auto* hello = pdfreaders::FindWord(words, "Hello");
    const auto* world = pdfreaders::FindWord(words, "World");
    ASSERT_TRUE(hello && world);
    EXPECT_NEAR(hello->XMin, 100, 0.5);
    // The PDF word ends where the painted line ended, within one unit.
    EXPECT_NEAR(world->XMax, 100 + plain.LastTextWidth, 1);
    // The cell's foot: a reader takes the ascent of a font it is only named
    // from its own metrics, the descent it agrees on.
    EXPECT_NEAR(hello->YMax, 200 + platform::canvas::GetTextMetrics(plain.Font()).Height, 3);

    const auto* line = pdfreaders::FindWord(words, "line");
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->XMax, 100 + stretched.LastTextWidth, 1);

    // A line cut on the page holds the whole text in the PDF, squeezed into
    // the width the cut line takes, where the page puts it.
    ASSERT_LT(cut.LastTextWidth, 61);
    const auto* whole = pdfreaders::FindWord(words, "ABCDEFGHIJKLMNOP");
    ASSERT_NE(whole, nullptr);
    EXPECT_NEAR(whole->XMin, 100, 0.5);
    EXPECT_NEAR(whole->XMax, 100 + cut.LastTextWidth, 1);
    ASSERT_LT(cutRight.LastTextWidth, 61);
    const auto* right = pdfreaders::FindWord(words, "QRSTUVWXYZ0123456789");
    ASSERT_NE(right, nullptr);
    // Right-aligned, the PDF word ends at the box's right coordinate 360 and starts the painted
    // width before it.
    EXPECT_NEAR(right->XMax, 360, 1);
    EXPECT_NEAR(right->XMin, 360 - cutRight.LastTextWidth, 1);
    // Justified: every word of the field, the last one ending at the edge.
    ASSERT_EQ(cutJustified.LastLineCount, 3);
    for (const char* name : {"Mario", "Rossi", "Bianchi"})
        EXPECT_NE(pdfreaders::FindWord(words, name), nullptr) << name;
    const auto* last = pdfreaders::FindWord(words, "Bianchi");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->XMax, 250, 1);
    EXPECT_LT(cutJustified.LastTextWidth, 151);
    EXPECT_NEAR(pdfreaders::FindWord(words, "Mario")->XMin, 100, 0.5);

    // Searching the PDF's text finds every field whole.
    const auto text = pdfreaders::RunTool({"pdftotext", "-raw", file, "-"}).Out;
    for (const char* field : {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ0123456789", "Mario Rossi Bianchi"})
        EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
}

// Every alignment from 0 to 3 is tried with each angle, including both -90 and 270. The box's
// top-left corner is (300, 400).
TEST(TextLayerPdf, TurnedTextIsWrittenForEveryAlignmentAboutThePaintedCorner) {
    const float angles[] = {0, 90, -90, 270, 45};
    for (unsigned char alignment = 0; alignment <= 3; ++alignment)
        for (float angle : angles) {
            TextDocument doc;
            doc.Add("Turned", {300, 400, 500, 422}, alignment, angle);
            doc.box.PaintAllPages();
            const auto words = pdfreaders::Words(doc.Export());
            const auto label = "alignment " + std::to_string(alignment) + " angle " + std::to_string(angle);
            ASSERT_FALSE(words.empty()) << label;
            const auto& w = words[0];
            const bool square = angle == 0 || angle == 90 || angle == -90 || angle == 270;
            if (square) { // diagonal text comes back from pdftotext in pieces
                ASSERT_EQ(words.size(), 1u) << label;
                EXPECT_EQ(w.Text, "Turned") << label;
            }
            // Every turned line starts near the layer's top-left corner (or at
            // its aligned start along the horizontal axis) and is one line
            // high across its direction.
            const double a = angle * M_PI / 180;
            const double cx = (w.XMin + w.XMax) / 2, cy = (w.YMin + w.YMax) / 2;
            // Projects the word's centre, taken relative to the corner, onto the text's direction.
            // Y points down, so at 90 degrees along = 400 - cy, the distance the centre lies above
            // the corner.
            const double along = (cx - 300) * std::cos(a) - (cy - 400) * std::sin(a);
            EXPECT_GT(along, -60) << label;
            if (square && alignment == 0) {
                if (angle == 0) {
                    EXPECT_NEAR(w.XMin, 300, 1) << label;
                    EXPECT_NEAR(w.YMax, 422, 3) << label;
                } else if (angle == 90) { // rises from the corner, the cell to its right
                    EXPECT_NEAR(w.YMax, 400, 1) << label;
                    EXPECT_GE(w.XMin, 298) << label;
                    EXPECT_LE(w.XMax, 325) << label;
                } else { // runs down from the corner, the cell to its left
                    EXPECT_NEAR(w.YMin, 400, 1) << label;
                    EXPECT_LE(w.XMax, 302) << label;
                    EXPECT_GE(w.XMin, 275) << label;
                }
            }
            if (square) {
                // Across the baseline means the height of a horizontal word or the width of a
                // vertical one, and it must stay under 30 for a single 20-unit line.
                const double across = std::abs(std::cos(a)) > 0.5 ? w.YMax - w.YMin : w.XMax - w.XMin;
                EXPECT_LT(across, 30) << label;
            }
        }
}

// Right-aligned text ends at 400. Centred text has its midpoint at (100 + 400) / 2 = 250. Each is
// as wide as painting measured.
TEST(TextLayerPdf, RightAndCentredTextEndAndCentreWherePaintingPutsThem) {
    TextDocument doc;
    auto& right = doc.Add("Right", {100, 100, 400, 122}, TZorvGraphicText::taRight);
    auto& centre = doc.Add("Centre", {100, 200, 400, 222}, TZorvGraphicText::taCenter);
    doc.box.PaintAllPages();
    const auto words = pdfreaders::Words(doc.Export());
    const auto* r = pdfreaders::FindWord(words, "Right");
    const auto* c = pdfreaders::FindWord(words, "Centre");
    ASSERT_TRUE(r && c);
    EXPECT_NEAR(r->XMax, 400, 1);
    EXPECT_NEAR(r->XMax - r->XMin, right.LastTextWidth, 1);
    EXPECT_NEAR((c->XMin + c->XMax) / 2, 250, 1);
    EXPECT_NEAR(c->XMax - c->XMin, centre.LastTextWidth, 1);
}

// Before any painting, "beta" ends well left of the 400 edge. After PaintAllPages the same export
// spreads it to 400, while "alpha" still starts at 100.
TEST(TextLayerPdf, JustifiedTextIsSpreadOnlyAfterItWasPainted) {
    TextDocument doc;
    doc.Add("alpha beta", {100, 100, 400, 122}, TZorvGraphicText::taJustify);
    auto before = pdfreaders::Words(doc.Export());
    const auto* beta = pdfreaders::FindWord(before, "beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_LT(beta->XMax, 250); // never painted: written left-aligned

    doc.box.PaintAllPages();
    auto after = pdfreaders::Words(doc.Export());
    beta = pdfreaders::FindWord(after, "beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_NEAR(beta->XMax, 400, 1);
    EXPECT_NEAR(pdfreaders::FindWord(after, "alpha")->XMin, 100, 0.5);
}

TEST(TextLayerPdf, BlankTextWritesNothingAndStrikeOutStaysFilled) {
    TextDocument doc;
    // With TrimText on, four blanks read as empty text, so the PDF gets neither a word nor a font.
    doc.Add("    ", {100, 100, 400, 122}).TrimText = true;
    auto file = doc.Export();
    EXPECT_TRUE(pdfreaders::Words(file).empty());
    EXPECT_TRUE(pdfreaders::Fonts(file).empty());

    doc.Add("struck", {100, 200, 400, 222}, 0, 0, platform::canvas::fsStrikeOut | platform::canvas::fsBold);
    doc.box.PaintAllPages();
    file = doc.Export();
    EXPECT_NE(pdfreaders::FindWord(pdfreaders::Words(file), "struck"), nullptr);
    // QDF mode with object streams disabled writes the content streams uncompressed, so the
    // operators can be searched as plain text.
    const auto content = pdfreaders::RunTool({"qpdf", "--qdf", "--object-streams=disable", file, "-"}).Out;
    // Filled, the page's own mode: no rendering mode is written.
    EXPECT_EQ(content.find(" Tr\n"), std::string::npos);
    const auto fonts = pdfreaders::Fonts(file);
    ASSERT_EQ(fonts.size(), 1u);
    // The bold style is carried in the font's name, and the page uses a single font.
    EXPECT_EQ(fonts[0].Name, "Arial,Bold");
}

// Height 23 is a cell height and 0 is a height of zero. In both cases the PDF word must be as wide
// as the painted one, and the zero-height word must still be more than 10 units tall.
TEST(TextLayerPdf, AFontOfHeightZeroOrCellHeightIsWrittenAtItsPaintedSize) {
    TextDocument doc;
    auto& cell = doc.Add("Cell", {100, 100, 400, 130});
    auto font = cell.Font();
    font.SetHeight(23); // cell height: a character height of about 20
    cell.SetFont(font);
    auto& zero = doc.Add("Zero", {100, 200, 400, 230});
    font.SetHeight(0);
    zero.SetFont(font);
    doc.box.PaintAllPages();
    const auto words = pdfreaders::Words(doc.Export());
    const auto* c = pdfreaders::FindWord(words, "Cell");
    const auto* z = pdfreaders::FindWord(words, "Zero");
    ASSERT_TRUE(c && z);
    EXPECT_NEAR(c->XMax - c->XMin, cell.LastTextWidth, 1);
    EXPECT_NEAR(z->XMax - z->XMin, zero.LastTextWidth, 1);
    EXPECT_GT(z->YMax - z->YMin, 10);
}
