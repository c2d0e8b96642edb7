// The text and spreadsheet exports, byte by byte where the format is ours.
#include "conversion/exports/DocumentExports.h"
#include "../compose/ComposeSupport.h"
#include "conversion/exports/XlsStream.h"

#include <gtest/gtest.h>

namespace {

using conversion::ExportTxt;
using conversion::ExportXlsFields;
using conversion::ExportXlsRaw;
using testsupport::ReadFile;

// Adds a text layer to a page of the box: Name is the field name, and the tests give detail rows
// an "@NNN@" prefix before it. rowType goes into ExportNumber, which only the raw export's second
// column reads.
void Text(pageengine::TZorvPaintBox& box, int page, const std::string& name, const std::string& text,
          int rowType = 0) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, page);
    layer.Name = name;
    layer.SetText(text);
    layer.ExportNumber = rowType;
}

// Packs each value as a 16-bit little-endian word, low byte first. For example, 0x0204 gives the
// bytes 0x04 then 0x02. Bits above the sixteenth are dropped, because the shift result is cast to
// char.
std::string Words(std::initializer_list<unsigned> words) {
    std::string bytes;
    for (const unsigned w : words) {
        bytes += static_cast<char>(w & 0xFF);
        bytes += static_cast<char>(w >> 8);
    }
    return bytes;
}
// A record is an identifier word and a payload-size word followed by the payload. This one has an
// 8-byte payload of four words.
const std::string kBof = Words({0x0809, 8, 0, 0x10, 0, 0});
// The closing record carries a zero-size payload, so it is 4 bytes long. The row-overflow test
// relies on that size.
const std::string kEof = Words({0x0A, 0});
// The payload is four words (row, column, a zero, the text length) plus the text bytes, so its
// size is text.size() + 8. For example, "C1" gives size 10 and 14 bytes in all.
std::string Label(unsigned row, unsigned column, const std::string& text) {
    return Words({0x0204, static_cast<unsigned>(text.size() + 8), row, column, 0,
                  static_cast<unsigned>(text.size())}) +
           text;
}
std::string Number(unsigned row, unsigned column, int value) {
    // Shifts the value left by two and sets bit 1, then splits the result into a low word and a
    // high word. For example, 4 gives 0x12, so the words are 0x0012 and 0x0000.
    const auto rk = (static_cast<std::uint32_t>(value) << 2) | 2u;
    return Words({0x027E, 10, row, column, 0, rk & 0xFFFF, rk >> 16});
}

// Each test gets a fresh scratch folder and paint box. file is declared after folder because its
// initialiser reads folder.
struct Exports : ::testing::Test {
    testsupport::ScratchFolder folder;
    pageengine::TZorvPaintBox box;
    std::string file = folder / "x";
};

// With 2 detail rows, the first sheet row holds the field names. After that there is one row per
// detail row that has every listed field. Codice sits outside the detail rows, so its trimmed " C1
// " becomes "C1" on each row. Row 2 is left out because it has no Importo.
TEST_F(Exports, FieldsGiveOneRowPerCompleteDetailRow) {
    Text(box, 0, "Codice", " C1 ");
    Text(box, 0, "@000@Importo", "5", 2);
    Text(box, 0, "@001@Importo", "7", 2);
    Text(box, 0, "@002@Altro", "-", 3); // row 2 lacks Importo
    ExportXlsFields(box, file, 2, "Codice,Importo");
    EXPECT_EQ(ReadFile(file), kBof + Label(0, 0, "Codice") + Label(0, 1, "Importo") + Label(1, 0, "C1") +
                                  Label(1, 1, "5") + Label(2, 0, "C1") + Label(2, 1, "7") + kEof);
}

// Page 1 has a detail row "@000@Numero" but a detail count of 0 exports one row per page from the
// page-level field, so "d" never appears. A negative count leaves only the name row in the sheet
// and an empty text file.
TEST_F(Exports, PagesWithOneDetailRowGiveRowsAndABrokenDetailAreaNone) {
    Text(box, 0, "Numero", "1");
    Text(box, 0, "@000@Numero", "d");
    box.AddPage();
    Text(box, 1, "Numero", "2");
    struct Case {
        int detailCount;
        std::string sheetRows;
        const char* text;
    };
    for (const Case& c : {
             Case{0, Label(1, 0, "1") + Label(2, 0, "2"), "1\r\n2\r\n"},
             Case{-1, "", ""},
             Case{-3, "", ""},
         }) {
        // Both exports rewrite the same path, so each read sees only this case's output.
        ExportXlsFields(box, file, c.detailCount, "Numero");
        EXPECT_EQ(ReadFile(file), kBof + Label(0, 0, "Numero") + c.sheetRows + kEof) << c.detailCount;
        ExportTxt(box, file, c.detailCount, "Numero");
        EXPECT_EQ(ReadFile(file), c.text) << c.detailCount;
    }
}

// The raw export ignores the field list. Each row starts with the page number and a number column,
// followed by the trimmed texts. Detail row 000 shares row 0 with Titolo, detail row 001 starts
// row 1, and page 2 starts row 2.
TEST_F(Exports, RawGivesARowPerPageAndPerChangeOfDetailRow) {
    Text(box, 0, "Titolo", " T ");
    Text(box, 0, "@000@A", "a0", 2);
    Text(box, 0, "@001@A", "a1", 4);
    Text(box, 0, "@001@B", "b1", 4);
    box.AddPage();
    Text(box, 1, "Titolo", "U");
    ExportXlsRaw(box, file, 5, "ignored");
    EXPECT_EQ(ReadFile(file), kBof + Number(0, 0, 1) + Number(0, 1, 0) + Label(0, 2, "T") +
                                  Label(0, 3, "a0") + Number(1, 0, 1) + Number(1, 1, 4) + Label(1, 2, "a1") +
                                  Label(1, 3, "b1") + Number(2, 0, 2) + Number(2, 1, 0) + Label(2, 2, "U") +
                                  kEof);
}

TEST_F(Exports, LongTextsAreWholeUpToTheRecordsLimit) {
    std::string stream;
    // The arguments are column then row, so (1, 2) compares with Label(2, 1, ...). A 300-character
    // text is written whole.
    conversion::XlsWriteLabel(stream, 1, 2, std::string(300, 'x'));
    EXPECT_EQ(stream, Label(2, 1, std::string(300, 'x')));
    stream.clear();
    conversion::XlsWriteLabel(stream, 0, 0, std::string(70000, 'y'));
    // A 70000-character text is cut to kXlsMaxText. The 12 bytes are the 4-byte record header plus
    // the 8 bytes of payload words.
    EXPECT_EQ(stream.size(), 12 + conversion::kXlsMaxText);
}

// 32768 pages of two detail rows make 65536 data rows. With the name row that is one more than
// rows 0 to 65535 can hold, so the export throws. The file is still closed with the final record.
TEST_F(Exports, RowsPastTheSheetsLastAreReportedNotWrapped) {
    Text(box, 0, "@000@V", "v");
    Text(box, 0, "@001@V", "v");
    for (int p = 1; p < 32768; ++p) {
        box.AddPage();
        Text(box, p, "@000@V", "v");
        Text(box, p, "@001@V", "v");
    }
    EXPECT_THROW(ExportXlsFields(box, file, 1, "V"), core::Exception);
    const std::string bytes = ReadFile(file);
    // Row 0 the name, then rows 1 to 65535; none written as row 0 again.
    EXPECT_EQ(bytes.size(), kBof.size() + Label(0, 0, "V").size() * 65536 + kEof.size());
    // Subtracting 4 skips the final record. The label before it must be row 65535, not a row
    // number that has wrapped round.
    EXPECT_EQ(bytes.substr(bytes.size() - 4 - Label(0, 0, "v").size(), Label(0, 0, "v").size()),
              Label(65535, 0, "v"));
}

// Field values are written one after another with no separator, and a line is written only when a
// detail row holds Importo, the last listed field. The trailing blank of "ROSSI " stays in the
// line.
TEST_F(Exports, TextValuesCarryOverUntilTheLastFieldIsPresent) {
    Text(box, 0, "Cliente", "ROSSI ");
    Text(box, 0, "@000@Codice", "A1");
    Text(box, 0, "@000@Importo", "10");
    Text(box, 0, "@001@Codice", "A2");  // no amount: no line
    Text(box, 0, "@002@Importo", "30"); // the code of row 1 carries over
    ExportTxt(box, file, 2, "Cliente,Codice,Importo");
    EXPECT_EQ(ReadFile(file), "ROSSI A110\r\nROSSI A230\r\n");
    // An empty field list still rewrites the file, leaving it empty.
    ExportTxt(box, file, 2, "");
    EXPECT_EQ(ReadFile(file), "");
}

} // namespace
