/*
 * Checks the PDF417 encoder one stage at a time: cutting text into segments, compacting each
 * segment kind, switching text sub-modes, computing the check generators, and choosing the level
 * and shape of the whole symbol. Tests build a TPDF417Matrix, set Text and, where needed, Options,
 * Columns, Rows or ErrorLevel, then call Encode and read Codewords, Level, DataColumns and Bitmap.
 * Each test compares against codeword lists worked out by hand. Text codewords pack two sub-mode
 * values as first * 30 + second.
 */
#include "fbarcode/pdf417/PDFLibraryPDF417.h"
#include "fbarcode/pdf417/Pdf417Compaction.h"
#include "fbarcode/pdf417/Pdf417ErrorCorrection.h"
#include "fbarcode/pdf417/Pdf417Segments.h"
#include "fbarcode/pdf417/Pdf417TextCompaction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fbarcode {
namespace {

// A freshly built encoder already holds a symbol for its default text, with no Encode call; the
// first case of the shape table shows the same 9 data codewords, level 2, one column and 17 rows
// for "PDF417 BARCODE".
TEST(Pdf417Encoder, EncodesTheDefaultTextInOneDataColumn) {
    TPDF417Matrix encoder;
    EXPECT_FALSE(encoder.TextTooBig);
    EXPECT_EQ(encoder.Bitmap.Columns(), 86);
    EXPECT_EQ(encoder.Bitmap.Rows(), 17);
    // The reported size is twice the bitmap in both directions: 2 * 86 = 172 and 2 * 17 = 34.
    EXPECT_EQ(encoder.MatrixWidth(), 172);
    EXPECT_EQ(encoder.MatrixHeight(), 34);
    EXPECT_EQ(encoder.Level(), 2);
    const TModuleMatrix& scaled = encoder.ScaledImage();
    // The scaled image keeps the columns but makes each row three high: 3 * 17 = 51.
    EXPECT_EQ(scaled.Columns(), 86);
    EXPECT_EQ(scaled.Rows(), 51);
    // P D F (Alpha), latch to Mixed for 4 1 7 and the space, back to Alpha for BARCODE.
    const std::vector<int> data(encoder.Codewords().begin(), encoder.Codewords().begin() + 9);
    // The first codeword is 9 and counts the data codewords: 17 in all, less 2 << 2 = 8 checks at
    // level 2.
    EXPECT_EQ(data, (std::vector<int>{9, 15 * 30 + 3, 5 * 30 + 28, 4 * 30 + 1, 7 * 30 + 26, 28 * 30 + 1,
                                      0 * 30 + 17, 2 * 30 + 14, 3 * 30 + 4}));
}

struct TShapeCase {
    std::string Text;
    int DataCount;
    int Level;
    int Columns;
    int Rows;
};

// The 1850 letters and the 2710 digits both reach 926 data codewords, the most a 16 x 58 grid of
// 928 takes with the 2 checks of level 0; one more character overflows (see the next tests).
TEST(Pdf417Encoder, ChoosesLevelAndShapeFromTheDataCount) {
    const std::vector<TShapeCase> cases = {
        {"PDF417 BARCODE", 9, 2, 1, 17},
        {std::string(100, 'A'), 51, 3, 2, 34},
        {std::string(1850, 'A'), 926, 0, 16, 58},
        {std::string(2710, '7'), 926, 0, 16, 58},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.Text.size());
        TPDF417Matrix encoder;
        encoder.Text = c.Text;
        encoder.Encode();
        ASSERT_FALSE(encoder.TextTooBig);
        // The first codeword counts the codewords before the 2 << Level checks; for one column of
        // 17 rows at level 2 that is 17 - 8 = 9.
        EXPECT_EQ(encoder.Codewords()[0], encoder.Codewords().size() - (2u << encoder.Level()));
        EXPECT_EQ(encoder.Level(), c.Level);
        EXPECT_EQ(encoder.DataColumns(), c.Columns);
        EXPECT_EQ(encoder.Bitmap.Rows(), c.Rows);
        // A data column is 17 modules and the fixed parts add 69, so 1 column gives 86 and 16 give
        // 341.
        EXPECT_EQ(encoder.Bitmap.Columns(), 17 * c.Columns + 69);
        // Padding fills the grid, so the codewords cover every cell exactly.
        EXPECT_EQ(static_cast<int>(encoder.Codewords().size()), c.Columns * c.Rows);
    }
    // 100 letters: 51 data codewords, one padding codeword 900, 16 check codewords.
    TPDF417Matrix hundred;
    hundred.Text = std::string(100, 'A');
    hundred.Encode();
    // 68 cells (2 x 34), less 16 checks at level 3, leave 52; the 51 data codewords take one pad,
    // so index 51 holds 900 and the count is 52.
    EXPECT_EQ(hundred.Codewords()[51], 900);
    EXPECT_EQ(hundred.Codewords()[0], 52);
}

TEST(Pdf417Encoder, KeepsAskedColumnsRowsAndLevel) {
    struct TCase {
        int Options;
        int Columns;
        int Rows;
        int ExpectedColumns;
        int ExpectedRows;
    };
    const int fixedColumns = static_cast<int>(TPDF417Option::FixedColumns);
    const int fixedRows = static_cast<int>(TPDF417Option::FixedRows);
    const std::vector<TCase> cases = {
        {fixedColumns, 5, 0, 5, 14},              // 51 + 16 codewords over five columns
        {fixedRows, 0, 10, 7, 10},                // over ten rows
        {fixedColumns | fixedRows, 6, 20, 6, 20}, // the rectangle stands
        {fixedColumns | fixedRows, 2, 3, 2, 34},  // too small: rows grow
        {fixedColumns, 40, 0, 30, 3},             // columns limited to 30, rows to at least 3
    };
    for (const TCase& c : cases) {
        TPDF417Matrix encoder;
        encoder.Text = std::string(100, 'A');
        // AutoErrorLevel is added in every case, so the encoder picks the level itself.
        encoder.Options = c.Options | static_cast<int>(TPDF417Option::AutoErrorLevel);
        encoder.Columns = c.Columns;
        encoder.Rows = c.Rows;
        encoder.Encode();
        EXPECT_EQ(encoder.DataColumns(), c.ExpectedColumns) << c.Options << " " << c.Columns << "x" << c.Rows;
        EXPECT_EQ(encoder.Bitmap.Rows(), c.ExpectedRows) << c.Options << " " << c.Columns << "x" << c.Rows;
    }
    // An explicit level is raised where the shape leaves room for more checks.
    TPDF417Matrix explicitLevel;
    explicitLevel.Text = std::string(100, 'A');
    explicitLevel.Options = fixedColumns | fixedRows;
    explicitLevel.ErrorLevel = 0;
    explicitLevel.Columns = 10;
    explicitLevel.Rows = 20;
    explicitLevel.Encode();
    // Level 7 would need 256 checks, more than the 149 free cells, so 6 is the highest level that
    // fits.
    EXPECT_EQ(explicitLevel.Level(), 6); // 200 − 51 leaves room for 128 checks
}

TEST(Pdf417Encoder, LeavesTheLastSymbolWhenTheTextDoesNotFit) {
    for (const std::string& text :
         {std::string(1851, 'A'), std::string(2711, '7'), std::string(5421, '\x01')}) {
        TPDF417Matrix encoder;
        encoder.Text = text;
        encoder.Encode();
        EXPECT_TRUE(encoder.TextTooBig) << text.size();
        // A default encoder holds the default text's 86 x 17 symbol, and a failed Encode leaves it
        // in place.
        EXPECT_EQ(encoder.Bitmap.Columns(), 86) << "the default text's symbol stays";
        EXPECT_EQ(encoder.Bitmap.Rows(), 17);
    }
    TPDF417Matrix encoder;
    // An empty text is not too big: it clears the bitmap, and both sizes become 0.
    encoder.Text.clear();
    encoder.Encode();
    EXPECT_FALSE(encoder.TextTooBig);
    EXPECT_TRUE(encoder.Bitmap.Empty());
    EXPECT_EQ(encoder.MatrixWidth(), 0);
    EXPECT_EQ(encoder.MatrixHeight(), 0);
}

// Each segment is its kind, its start and its length: 'N' numeric, 'T' text, 'B' bytes. Eight
// digits make a numeric run but seven stay in text, and 16 digits inside text split it while 12 do
// not.
TEST(Pdf417Encoder, CutsTheTextIntoSegments) {
    using S = TPdf417Segment;
    struct TCase {
        std::string Text;
        std::vector<S> Segments;
    };
    const std::vector<TCase> cases = {
        {"12345678", {{'N', 0, 8}}},
        {"1234567", {{'T', 0, 7}}},
        {"abc1234567890123456def", {{'T', 0, 3}, {'N', 3, 16}, {'T', 19, 3}}},
        {"abc123456789012def", {{'T', 0, 18}}},
        // A lone byte between texts of three or more bytes joins them.
        {"ab\x01"
         "cd",
         {{'T', 0, 5}}},
        {"a\x01"
         "b",
         {{'B', 0, 3}}},
        // A long text takes in a lone byte; bytes take in short texts.
        {"\x01"
         "abcdef",
         {{'T', 0, 7}}},
        {"\x01\x02"
         "abcd\x03",
         {{'B', 0, 7}}},
        {"\x01\x02"
         "abcde",
         {{'B', 0, 2}, {'T', 2, 5}}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CutPdf417Segments(c.Text), c.Segments) << c.Text;
    }
}

TEST(Pdf417Encoder, CompactsEachSegmentKind) {
    // Numeric: 902, then "1" and the digits in base 900.
    EXPECT_EQ(*CompactPdf417("12345678"), (std::vector<int>{0, 902, 138, 628, 478}));
    // Digits are compacted without the leading 902, so leading zeros survive in the base-900
    // value.
    EXPECT_EQ(CompactPdf417Digits("000213298174000"), (std::vector<int>{1, 624, 434, 632, 282, 200}));
    // Text after a numeric segment latches with 900; bytes with 901 or 924.
    const std::vector<int> mixed = *CompactPdf417("abc1234567890123456def");
    EXPECT_EQ(mixed[0], 0);
    EXPECT_EQ(mixed[1], 27 * 30 + 0); // latch Lower, a
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), 902), 1);
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), 900), 1);
    // Six bytes use 924 and pack into five codewords.
    EXPECT_EQ(*CompactPdf417("\x80\x81\x82\x83\x84\x85"), (std::vector<int>{0, 924, 215, 318, 502, 193, 33}));
    // Two bytes use 901 and keep their values, 0x80 and 0x81 becoming 128 and 129.
    EXPECT_EQ(*CompactPdf417("\x80\x81"), (std::vector<int>{0, 901, 128, 129}));
    // A byte inside text: padding 29 when the values are odd, then 913 and the byte.
    EXPECT_EQ(CompactPdf417Text("A\x80"
                                "B"),
              (std::vector<int>{0 * 30 + 29, 913, 128, 1 * 30 + 29}));
}

// An odd count of sub-mode values is padded with 29, as the "Ab" case ends in 1 * 30 + 29.
TEST(Pdf417Encoder, SwitchesTextSubModes) {
    struct TCase {
        std::string Text;
        std::vector<int> Codewords;
    };
    const std::vector<TCase> cases = {
        {"Ab", {0 * 30 + 27, 1 * 30 + 29}},                             // latch to Lower
        {"aBc", {27 * 30 + 0, 27 * 30 + 1, 2 * 30 + 29}},               // one upper-case letter: shift
        {"aBCD", {27 * 30 + 0, 28 * 30 + 28, 1 * 30 + 2, 3 * 30 + 29}}, // three: latch back
        {"A;B", {0 * 30 + 29, 0 * 30 + 1}},                             // one punctuation: shift
        {"A;<>", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2}},               // a run: latch
        {"A;<>B", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2, 29 * 30 + 1}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CompactPdf417Text(c.Text), c.Codewords) << c.Text;
    }
}

// A level has 2 << level coefficients: 2 for level 0, 4 for level 1, 512 for level 8.
TEST(Pdf417Encoder, ComputesTheGeneratorOfEachLevel) {
    EXPECT_EQ(Pdf417Coefficients(0), (std::vector<int>{27, 917}));
    EXPECT_EQ(Pdf417Coefficients(1), (std::vector<int>{522, 568, 723, 809}));
    EXPECT_EQ(Pdf417Coefficients(8).size(), 512u);
}

} // namespace
} // namespace fbarcode
