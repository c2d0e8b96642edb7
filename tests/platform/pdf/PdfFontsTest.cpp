#include "platform/pdf/FontLocator.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace platform::pdf;
using pdfreaders::TempFolder;

namespace {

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
    EXPECT_EQ(ParseFontKey("[Bold]").Name, "[Bold]");
}

TEST(PdfFonts, StandardFontsAreNeverEmbeddedTrueTypeOnlyWhenAsked) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    const int helvetica = pdf->AddStandardFont(StandardFont::HelveticaBold);
    ASSERT_NE(helvetica, 0);
    pdf->DrawText("standard", 10, 50);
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
    EXPECT_EQ(standard->Encoding, "WinAnsi");
    const auto* regular = FindFont(fonts, "LiberationSans");
    const auto* bold = FindFont(fonts, "LiberationSans-Bold");
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(regular->Embedded);
    EXPECT_EQ(regular->Type, "TrueType");
    EXPECT_FALSE(bold->Embedded);
    const auto words = pdfreaders::Words(file);
    for (const char* text : {"standard", "embedded", "referred"})
        EXPECT_NE(pdfreaders::FindWord(words, text), nullptr) << text;
}

TEST(PdfFonts, AFontWhoseLicenceForbidsEmbeddingIsRefusedOnlyForEmbedding) {
    TempFolder folder;
    ASSERT_TRUE(pdfreaders::InstallRestrictedFont());
    const auto found = FindTrueTypeFont({"Restricted Sans", false, false});
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->Path.find("RestrictedSans"), std::string::npos);
    EXPECT_FALSE(EmbeddingAllowed(*found));
    EXPECT_TRUE(EmbeddingAllowed(*FindTrueTypeFont({"Arial", false, false})));

    auto pdf = CreatePdfDocument();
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
    pdf->DrawText("Citt\xE0 \x80"
                  "5 \x93quota\x94",
                  10, 100);
    pdf->AddStandardFont(StandardFont::TimesRoman);
    pdf->DrawText("perch\xE9 \x96 fine", 10, 200);
    const auto file = folder / "ansi.pdf";
    pdf->SaveToFile(file);
    const auto text = pdfreaders::RunTool({"pdftotext", file, "-"}).Out;
    EXPECT_NE(text.find("Citt\u00E0 \u20AC5 \u201Cquota\u201D"), std::string::npos) << text;
    EXPECT_NE(text.find("perch\u00E9 \u2013 fine"), std::string::npos) << text;
}
