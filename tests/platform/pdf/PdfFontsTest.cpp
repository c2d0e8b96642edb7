/*
 * Checks how fonts are named, found and written. The font key helpers turn a name plus bold and
 * italic into a key string and back, and into a PDF base font name. The document tests add
 * standard and TrueType fonts, save the file, and read back the font table and text with the
 * pdfreaders helpers. A TrueType font is either embedded, and then named after the file found for
 * its key with a subset prefix, or only referred to by the name asked for, with the widths it was
 * measured with. Embedding is refused when the found font's licence forbids it.
 */
#include "platform/pdf/FontLocator.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace platform::pdf;
using pdfreaders::TempFolder;

namespace {

// Returns the first row whose name contains part, or null, so a name carrying a subset prefix such
// as "HPDFAA+" still matches.
const pdfreaders::FontRow* FindFont(const std::vector<pdfreaders::FontRow>& rows, const std::string& part) {
    for (const auto& row : rows)
        if (row.Name.find(part) != std::string::npos)
            return &row;
    return nullptr;
}

} // namespace

TEST(FontKey, NamesTheStyleAfterTheFontName) {
    const struct {
        bool bold, italic;
        const char* key;
    } cases[] = {{false, false, "Arial"},
                 {true, false, "Arial [Bold]"},
                 {false, true, "Arial [Italic]"},
                 {true, true, "Arial [BoldItalic]"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MakeFontKey("Arial", c.bold, c.italic), c.key);
        const auto parsed = ParseFontKey(c.key);
        EXPECT_EQ(parsed.Name, "Arial");
        EXPECT_EQ(parsed.Bold, c.bold);
        EXPECT_EQ(parsed.Italic, c.italic);
    }
    // A bracket with no name before it is not taken as a style suffix, so the whole text stays the
    // name.
    EXPECT_EQ(ParseFontKey("[Bold]").Name, "[Bold]");
}

TEST(FontKey, ANotEmbeddedFontIsNamedTheWayPdfNamesFonts) {
    const struct {
        FontKey key;
        const char* name;
    } cases[] = {{{"Arial", false, false}, "Arial"},
                 {{"Arial", true, false}, "Arial,Bold"},
                 {{"Arial", false, true}, "Arial,Italic"},
                 {{"Arial", true, true}, "Arial,BoldItalic"},
                 {{"Times New Roman", true, false}, "TimesNewRoman,Bold"},
                 {{"   ", true, false}, ""}};
    // Spaces are dropped from the name and the style follows a comma; a name of only spaces yields
    // an empty string, even with Bold set.
    for (const auto& c : cases)
        EXPECT_EQ(PdfBaseFontName(c.key), c.name) << c.key.Name;
}

TEST(PdfFonts, ANotEmbeddedFontBearsTheTemplatesNameAndTheWidthsItWasLaidOutWith) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    const char* keys[] = {"Arial", "Arial [Bold]", "Arial [Italic]", "Arial [BoldItalic]",
                          "Liberation Serif [Bold]"};
    std::vector<double> widths;
    double y = 50;
    for (const char* key : keys) {
        // false means referred to, not embedded; the file found must still supply the widths that
        // MeasureText uses.
        ASSERT_NE(pdf->AddTrueTypeFont(key, false), 0) << key;
        pdf->SetTextSize(20);
        widths.push_back(pdf->MeasureText("Wide"));
        pdf->DrawText("Wide", 10, y);
        y += 50;
    }
    const auto file = folder / "named.pdf";
    pdf->SaveToFile(file);

    std::vector<std::string> names;
    for (const auto& font : pdfreaders::Fonts(file)) {
        names.push_back(font.Name);
        EXPECT_FALSE(font.Embedded) << font.Name;
        EXPECT_EQ(font.Type, "TrueType") << font.Name;
    }
    std::sort(names.begin(), names.end());
    // Liberation Serif, which is not embedded, is named from its key with its spaces removed.
    EXPECT_EQ(names, (std::vector<std::string>{"Arial", "Arial,Bold", "Arial,BoldItalic", "Arial,Italic",
                                               "LiberationSerif,Bold"}));
    // The Widths of the font that measured the page: every word ends where
    // it was measured to.
    const auto words = pdfreaders::Words(file);
    // One word per key, so each index pairs a word with the width measured for it, in the
    // top-to-bottom order they were drawn.
    ASSERT_EQ(words.size(), std::size(keys));
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_NEAR(words[i].XMax - words[i].XMin, widths[i], 0.05) << keys[i];
}

TEST(PdfFonts, TwoNamesOfOneFontFileKeepTheirOwnEmbedding) {
    // Either order: the first name's decision must not decide the second's.
    for (const bool embedFirst : {true, false}) {
        TempFolder folder;
        auto pdf = CreatePdfDocument();
        pdf->SetOrigin(Origin::TopLeft);
        ASSERT_NE(pdf->AddTrueTypeFont("Arial", embedFirst), 0);
        pdf->DrawText("first", 10, 50);
        // Both names lead to one font file, since the embedded one reads LiberationSans either
        // way, yet each keeps its own choice to embed.
        ASSERT_NE(pdf->AddTrueTypeFont("Liberation Sans", !embedFirst), 0);
        pdf->DrawText("second", 10, 100);
        const auto file = folder / "both.pdf";
        pdf->SaveToFile(file);
        const auto fonts = pdfreaders::Fonts(file);
        ASSERT_EQ(fonts.size(), 2u) << embedFirst;
        const auto* embedded = FindFont(fonts, "+LiberationSans");
        // The name without embedding is the one it was asked by.
        const auto* named = &fonts[0] == embedded ? &fonts[1] : &fonts[0];
        ASSERT_NE(embedded, nullptr) << embedFirst;
        // Referred to, a font keeps the name it was asked by: Liberation Sans or Arial.
        EXPECT_EQ(named->Name, embedFirst ? "LiberationSans" : "Arial");
        EXPECT_TRUE(embedded->Embedded);
        EXPECT_NE(embedded, named);
        EXPECT_FALSE(named->Embedded);
        const auto words = pdfreaders::Words(file);
        EXPECT_NE(pdfreaders::FindWord(words, "first"), nullptr);
        EXPECT_NE(pdfreaders::FindWord(words, "second"), nullptr);
    }
}

TEST(PdfFonts, DocumentsShareAFontProgramButEmbedTheirOwnSubset) {
    // Documents that overlap in time and one after another, all embedding
    // the same font: each file holds its own text and a font a reader reads.
    TempFolder folder;
    // early stays open while the next two documents are built and saved, and is saved last.
    auto early = CreatePdfDocument();
    early->AddTrueTypeFont("Arial", true);
    early->DrawText("alpha", 10, 100);
    for (const char* text : {"bravo", "charlie"}) {
        auto pdf = CreatePdfDocument();
        pdf->AddTrueTypeFont("Arial", true);
        pdf->DrawText(text, 10, 100);
        const auto file = folder / (std::string(text) + ".pdf");
        pdf->SaveToFile(file);
        const auto fonts = pdfreaders::Fonts(file);
        ASSERT_EQ(fonts.size(), 1u);
        // Each file names its subset with the same prefix, so no subset state carries over from
        // another document.
        EXPECT_EQ(fonts[0].Name, "HPDFAA+LiberationSans");
        EXPECT_TRUE(fonts[0].Embedded);
        EXPECT_EQ(pdfreaders::RunTool({"pdftotext", file, "-"}).Out.substr(0, std::strlen(text)), text);
        // pdfimages lists no fonts; it is run only to show the file parses, and its listing starts
        // with a header, so it is not empty.
        const auto fontFiles = pdfreaders::RunTool({"pdfimages", "-list", file}).Out; // the file parses
        EXPECT_FALSE(fontFiles.empty());
    }
    const auto file = folder / "alpha.pdf";
    early->SaveToFile(file);
    EXPECT_EQ(pdfreaders::RunTool({"pdftotext", file, "-"}).Out.substr(0, 5), "alpha");
    // at(0) throws on an empty list instead of reading past it.
    EXPECT_TRUE(pdfreaders::Fonts(file).at(0).Embedded);
}

TEST(PdfFonts, StandardFontsAreNeverEmbeddedTrueTypeOnlyWhenAsked) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    const int helvetica = pdf->AddStandardFont(StandardFont::HelveticaBold);
    ASSERT_NE(helvetica, 0);
    pdf->DrawText("standard", 10, 50);
    // Set before the TrueType font is added; the standard font drawn earlier stays unembedded
    // either way.
    pdf->CompressEmbeddedFonts(true);
    const int embedded = pdf->AddTrueTypeFont("Arial", true);
    ASSERT_NE(embedded, 0);
    pdf->DrawText("embedded", 10, 100);
    const int referred = pdf->AddTrueTypeFont("Arial [Bold]", false);
    ASSERT_NE(referred, 0);
    pdf->DrawText("referred", 10, 150);
    EXPECT_TRUE(pdf->SelectFont(helvetica));
    const auto file = folder / "fonts.pdf";
    pdf->SaveToFile(file);

    const auto fonts = pdfreaders::Fonts(file);
    ASSERT_EQ(fonts.size(), 3u);
    const auto* standard = FindFont(fonts, "Helvetica-Bold");
    ASSERT_NE(standard, nullptr);
    EXPECT_FALSE(standard->Embedded);
    // The standard font is reported with the WinAnsi encoding.
    EXPECT_EQ(standard->Encoding, "WinAnsi");
    // Embedded, the font keeps its own name; referred to, the name asked for.
    const auto* regular = FindFont(fonts, "LiberationSans");
    const auto* bold = FindFont(fonts, "Arial,Bold");
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(regular->Embedded);
    EXPECT_EQ(regular->Type, "TrueType");
    // Bold Arial is only referred to, so it is listed as "Arial,Bold" and not embedded.
    EXPECT_FALSE(bold->Embedded);
    const auto words = pdfreaders::Words(file);
    for (const char* text : {"standard", "embedded", "referred"})
        EXPECT_NE(pdfreaders::FindWord(words, text), nullptr) << text;
}

TEST(PdfFonts, AFontWhoseLicenceForbidsEmbeddingIsRefusedOnlyForEmbedding) {
    TempFolder folder;
    // The restricted font is installed first, so the locator can find it by its family name.
    ASSERT_TRUE(pdfreaders::InstallRestrictedFont());
    const auto found = FindTrueTypeFont({"Restricted Sans", false, false});
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->Path.find("RestrictedSans"), std::string::npos);
    // Arial's file allows embedding, so the refusal below depends on the found font alone.
    EXPECT_FALSE(EmbeddingAllowed(*found));
    EXPECT_TRUE(EmbeddingAllowed(*FindTrueTypeFont({"Arial", false, false})));

    auto pdf = CreatePdfDocument();
    // Asked to embed, the call returns 0; referred to only, the same font is accepted.
    EXPECT_EQ(pdf->AddTrueTypeFont("Restricted Sans", true), 0);
    EXPECT_NE(pdf->AddTrueTypeFont("Restricted Sans", false), 0);
    pdf->DrawText("licensed", 10, 100);
    const auto file = folder / "restricted.pdf";
    pdf->SaveToFile(file);
    const auto fonts = pdfreaders::Fonts(file);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_NE(fonts[0].Name.find("RestrictedSans"), std::string::npos);
    EXPECT_FALSE(fonts[0].Embedded);
}

TEST(PdfFonts, WinAnsiTextKeepsItsCharacters) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->AddTrueTypeFont("Arial", true);
    // The literal is split so that the hex escape does not take the following '5' as one more hex
    // digit.
    pdf->DrawText("Citt\xE0 \x80"
                  "5 \x93quota\x94",
                  10, 100);
    pdf->AddStandardFont(StandardFont::TimesRoman);
    pdf->DrawText("perch\xE9 \x96 fine", 10, 200);
    const auto file = folder / "ansi.pdf";
    pdf->SaveToFile(file);
    const auto text = pdfreaders::RunTool({"pdftotext", file, "-"}).Out;
    // pdftotext prints UTF-8, so the single-byte characters come back as the Unicode characters
    // written here.
    EXPECT_NE(text.find("Citt\u00E0 \u20AC5 \u201Cquota\u201D"), std::string::npos) << text;
    EXPECT_NE(text.find("perch\u00E9 \u2013 fine"), std::string::npos) << text;
}
