// Pages composed from a template: page and detail elements become text
// layers named, placed and filled as the template says.
#include "ComposeSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::Field;
using testing_compose::FixedText;
using testing_compose::TextLayer;

// Each line after the first reads "riga ii nnn", with ten times i right-aligned in columns 8 to
// 10: i = 3 gives "riga 03  30".
std::vector<std::string> Lines(int count, const std::string& first) {
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    lines[0] = first;
    for (int i = 1; i < count; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "riga %02d %3d", i % 100, (i * 10) % 1000);
        lines[static_cast<std::size_t>(i)] = line; // the amount in columns 8 to 10
    }
    return lines;
}

TEST(ComposePages, DetailRowsArePlacedOnePitchApartAndNamedByTheirRow) {
    Engine e;
    e.engine->IsMain = false; // the document keeps its pages
    // The detail area runs from 100 to 200 over page rows 1 to 10, a pitch of 10. Prezzo reads
    // columns 8 to 10 of each row, and OF 3 places it 3 lower.
    const std::string xml = Composed(
        "<__dt T=\"100\" L=\"0\" R=\"700\" B=\"200\" ST=\"1\" SL=\"0\" SR=\"80\" SB=\"10\"/>" +
            Field("__f", "Numero", 10, 0, 3, "TR=\"1\" FW=\"1\"") + Field("__f", "Lontano", 40, 50, 60) +
            Field("__fd", "Prezzo", 0, 8, 10, "RT=\"1\" OF=\"3\" FA=\"1\"") +
            FixedText("__td", "Nota", "*", "RT=\"1\"") +
            "<__s N=\"Riquadro\" SH=\"4\" T=\"0\" L=\"0\" R=\"10\" B=\"10\" BC=\"0\" BS=\"0\" PC=\"0\" "
            "PS=\"0\" PM=\"4\" PW=\"1\"/>",
        8);
    std::vector<std::string> body = Lines(8, " 7 ");
    // The form feed ends the first page after eight lines; the second page starts with 0002.
    body.back() += '\f';
    const std::vector<std::string> second = Lines(8, "0002");
    body.insert(body.end(), second.begin(), second.end());
    e.Convert(xml, body);

    ASSERT_EQ(e.box.PagesCount(), 2) << ::testing::PrintToString(e.service.Lines);
    const auto* number = TextLayer(e.box, 0, "Numero");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text(), "7"); // trimmed; zero filling has no blanks left to fill
    EXPECT_EQ(number->ExportNumber, 0);
    EXPECT_EQ(TextLayer(e.box, 0, "Lontano")->Text(), ""); // columns beyond the line
    EXPECT_EQ(TextLayer(e.box, 1, "Numero")->Text(), "0002");

    // Ten rows 10 apart from row 1; rows 1 to 7 lie on the 8-line page.
    struct Row {
        const char* name;
        double top;
        const char* text;
    };
    // Detail row r reads page line r + 1 and sits at 100 + 10 r + 3: row 2 reads "riga 03  30" and
    // is placed at 123.
    for (const Row row :
         {Row{"@000@Prezzo", 103, " 10"}, Row{"@002@Prezzo", 123, " 30"}, Row{"@006@Prezzo", 163, " 70"}}) {
        const auto* layer = TextLayer(e.box, 0, row.name);
        ASSERT_NE(layer, nullptr) << row.name;
        EXPECT_DOUBLE_EQ(layer->Location.Top, row.top) << row.name;
        EXPECT_EQ(layer->Text(), row.text) << row.name;
        // Detail fields carry ExportNumber 1, against 0 for the page field Numero.
        EXPECT_EQ(layer->ExportNumber, 1);
        EXPECT_EQ(layer->Alignment, 1);
    }
    EXPECT_EQ(TextLayer(e.box, 0, "@007@Prezzo"), nullptr);
    EXPECT_NE(TextLayer(e.box, 0, "@006@Nota"), nullptr);
    // Shapes are left out here, and the log says which.
    EXPECT_EQ(e.box.LayerIndexOfNamePage(0, "Riquadro"), -1);
    EXPECT_TRUE(e.service.Logged("Elemento __s Riquadro non composto"));
}

TEST(ComposePages, RowIndexesFromAThousandHaveFourDigits) {
    Engine e;
    e.engine->IsMain = false;
    // Rows 0 to 1000 fall on a 1001-line page, so the row part of the name grows past three digits
    // instead of being cut.
    e.Convert(Composed("<__dt T=\"0\" L=\"0\" R=\"1\" B=\"1001\" ST=\"0\" SL=\"0\" SR=\"1\" SB=\"1000\"/>" +
                           FixedText("__td", "X", "x", "RT=\"1\""),
                       1001),
              Lines(1001, "a"));
    EXPECT_NE(TextLayer(e.box, 0, "@999@X"), nullptr);
    EXPECT_NE(TextLayer(e.box, 0, "@1000@X"), nullptr);
}

TEST(ComposePages, NothingIsComposedWhenThereIsNoPage) {
    struct Case {
        int rp;
        const char* attributes;
        std::vector<std::string> body;
    };
    // In neither case is a page composed; the box is left with one empty page.
    for (const Case& c : {Case{3, "SNF=\"1\"", {"una pagina"}}, Case{2, "", {"", "", "", "tardi"}}}) {
        Engine e;
        e.engine->IsMain = false;
        e.Convert(Composed(FixedText("__t", "T", "t"), c.rp, c.attributes), c.body);
        EXPECT_EQ(e.box.PagesCount(), 1) << c.attributes;
        EXPECT_EQ(e.box.Page(0).Count(), 0) << c.attributes;
    }
}

TEST(ComposePages, AMalformedElementEndsTheTemplateAtItsFirstPlacement) {
    Engine e;
    // RT must be an integer. "uno" is logged as SD1, and conversion stops before "Fine
    // Conversione".
    e.Convert(Composed(FixedText("__td", "X", "x", "RT=\"uno\""), 1), {"riga"});
    EXPECT_TRUE(e.service.Logged("SD1. 'uno' is not a valid integer value"));
    EXPECT_FALSE(e.service.Logged("Fine Conversione"));
}

} // namespace
