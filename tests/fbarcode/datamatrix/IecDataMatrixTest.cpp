/*
 * Tests the IEC 16022 DataMatrix encoder at three levels: the codewords and symbol size chosen for
 * short texts, the finder pattern of the drawn bitmap, and the failure texts given by both the
 * low-level MakeSymbol and the TIecDataMatrix front end. Encode mirrors the size search. It picks
 * encodation letters, then walks IecSymbolTable in order and keeps the first entry whose data
 * capacity EncodeData accepts. The front end is used by calling Build and then MakeBitmap; a
 * failure leaves Matrix and Bitmap empty and is reported through OnMessage when a listener is set.
 */
#include "fbarcode/datamatrix/IecDataMatrix.h"
#include "core/Exception.h"
#include "fbarcode/datamatrix/Iec16022Ecc200.h"
#include "fbarcode/datamatrix/IecCodewordEncoder.h"
#include "fbarcode/datamatrix/IecEncodationChooser.h"
#include "fbarcode/datamatrix/IecSymbolTable.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

// The span views the string's own bytes as unsigned, so it is valid only while that string lives.
std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

struct TSymbolCodewords {
    int Columns = 0;
    int Rows = 0;
    std::vector<int> Codewords;
};

// The data codewords and size the encoder settles on, as MakeSymbol does.
TSymbolCodewords Encode(const std::string& text, int encodingType) {
    // Type 0 lets the chooser assign a letter to each byte. Any other type forces its one scheme
    // letter onto every byte; for example, type 1 on "123456" gives six copies of SchemeLetter(1).
    const std::string letters = encodingType == 0 ? ChooseEncodation(Bytes(text), true)->Letters
                                                  : std::string(text.size(), SchemeLetter(encodingType));
    // The table's order decides the size, because the first entry with room wins.
    // ChoosesTheFirstSizeThatHoldsTheData relies on this.
    for (const TIecSymbolEntry& entry : IecSymbolTable()) {
        TIecEncodeResult result = EncodeData(entry.DataCodewords, letters, Bytes(text));
        if (result.Ok) {
            return {entry.Columns, entry.Rows, result.Codewords};
        }
    }
    // When no entry held the data, the result has zero size and no codewords.
    return {};
}

struct TCodewordCase {
    const char* Text;
    int EncodingType;
    std::vector<int> Codewords;
    int Columns;
    int Rows;
};

TEST(IecDataMatrix, GivesTheCodewordsOfKnownSymbols) {
    // In ASCII a digit pair is written as 130 plus its value, so "123456" gives 142, 164 and 186.
    // "A" is written as 65 + 1 = 66. The byte \xE9 is written as 235 followed by 0xE9 - 127. In
    // these cases C40 starts with 230, X12 with 238 and EDIFACT with 240, and 254 returns to
    // ASCII.
    const std::vector<TCodewordCase> cases = {
        {"123456", 1, {142, 164, 186}, 10, 10},
        {"", 0, {129, 175, 70}, 10, 10},
        {"ABC", 2, {230, 89, 233}, 10, 10},
        {"A", 0, {66, 129, 70}, 10, 10},
        {"ABCDEF", 0, {230, 89, 233, 109, 36}, 12, 12},
        {"\xE9", 1, {235, 0xE9 - 127, 129}, 10, 10},
        // A C40 segment ending with one value pending unlatches and ends in ASCII.
        {"ABCD", 2, {230, 89, 233, 254, 69}, 12, 12},
        // Two values pending with two codewords left: the value 0 completes them.
        {"ABCDE", 2, {230, 89, 233, 109, 17}, 12, 12},
        // Forced X12 writes a byte outside its set in ASCII.
        {"AB-CD", 4, {66, 67, 46, 68, 69}, 12, 12},
        {"ABCa", 4, {238, 89, 233, 254, 98}, 12, 12},
        // EDIFACT latches with 240 and ends with its unlatch value, or in ASCII
        // when at most two codewords are left.
        {"ABCDEFG", 5, {240, 4, 32, 196, 20, 97, 223, 129}, 14, 14},
        {"ABCDE", 5, {240, 4, 32, 196, 70}, 12, 12},
    };
    for (const TCodewordCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TSymbolCodewords symbol = Encode(c.Text, c.EncodingType);
        ASSERT_GE(symbol.Codewords.size(), c.Codewords.size());
        // Only the listed leading codewords are compared; whatever follows them is not checked.
        EXPECT_EQ(std::vector<int>(symbol.Codewords.begin(), symbol.Codewords.begin() + c.Codewords.size()),
                  c.Codewords);
        EXPECT_EQ(symbol.Columns, c.Columns);
        EXPECT_EQ(symbol.Rows, c.Rows);
    }
}

TEST(IecDataMatrix, ChoosesTheFirstSizeThatHoldsTheData) {
    // Five codewords: 12 x 12 comes before 8 x 18; 22 codewords: 20 x 20 before 12 x 36.
    EXPECT_EQ(Encode(std::string(5, 'a'), 1).Columns, 12);
    const TSymbolCodewords twentyTwo = Encode(std::string(22, 'a'), 1);
    EXPECT_EQ(twentyTwo.Columns, 20);
    EXPECT_EQ(twentyTwo.Rows, 20);
}

TEST(IecDataMatrix, WritesALongBase256LengthAsTwoCodewords) {
    const TSymbolCodewords symbol = Encode(std::string(250, 'x'), 6);
    ASSERT_GE(symbol.Codewords.size(), 3u);
    // After 231, each of the two length codewords has (149 × position) mod 255 + 1 added to it,
    // modulo 256. At position 2 that gives 250 + 44 = 294, which becomes 38; at position 3 it
    // gives 0 + 193 = 193.
    EXPECT_EQ(symbol.Codewords[0], 231);
    // 250 div 250 + 249 = 250 and 250 mod 250 = 0, randomised at positions 2 and 3.
    EXPECT_EQ(symbol.Codewords[1], (250 + (149 * 2) % 255 + 1) % 256);
    EXPECT_EQ(symbol.Codewords[2], (0 + (149 * 3) % 255 + 1) % 256);
}

TEST(IecDataMatrix, DrawsTheFinderPatternUpright) {
    TIecDataMatrix front;
    // Zero width and height let the encoder choose the size; "A" lands on 10 x 10, as the asserts
    // below require.
    front.Build("A", 0, 0, 0, "");
    front.MakeBitmap();
    const TModuleMatrix& bitmap = front.Bitmap;
    ASSERT_EQ(bitmap.Columns(), 10);
    ASSERT_EQ(bitmap.Rows(), 10);
    // Get takes (column, row) with row 0 at the top. The left column and the bottom row are solid.
    // The top row alternates starting dark at column 0, and the right column alternates starting
    // light at row 0.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(bitmap.Get(i, 9)) << "bottom row " << i;
        EXPECT_TRUE(bitmap.Get(0, i)) << "left column " << i;
        EXPECT_EQ(bitmap.Get(i, 0), i % 2 == 0) << "top row " << i;
        EXPECT_EQ(bitmap.Get(9, i), i % 2 == 1) << "right column " << i;
    }
}

// The encoder's reason, as MakeSymbol leaves it ("" when a symbol came).
std::string FailureOf(std::string text, int width, int height, std::string encoding) {
    IEC16022ecc200 encoder;
    std::vector<unsigned char> grid;
    const bool made = encoder.MakeSymbol(width, height, encoding, Bytes(text), grid);
    // The return value and the grid must agree: true comes with a filled grid, and false with an
    // empty one.
    EXPECT_EQ(made, !grid.empty());
    // ErrorMessage is read only after a failure; a success maps to an empty string.
    return made ? std::string() : encoder.ErrorMessage();
}

TEST(IecDataMatrix, ReportsTheTwoFixedTextsInsteadOfADialog) {
    struct TFailure {
        std::string Text;
        int EncodingType;
    };
    const std::vector<TFailure> failures = {
        {std::string(3117, '1'), 0}, // longer than the chooser takes
        {std::string(1559, 'x'), 1}, // more than 1558 codewords
        {std::string(3118, '1'), 1},
    };
    const std::vector<std::string> expected = {
        "throw new DataMatrixException(\"Error building datamtrix: \" + iec16022.ErrorMessage)",
        "throw new DataMatrixException(\"Error creating DataMatrix\")"};
    for (const TFailure& failure : failures) {
        SCOPED_TRACE(failure.Text.size());
        std::vector<std::string> messages;
        TIecDataMatrix front;
        front.OnMessage = [&](const std::string& message) { messages.push_back(message); };
        front.Build(failure.Text, 0, 0, static_cast<unsigned char>(failure.EncodingType), "");
        // Every failure must produce both fixed texts, in this order.
        EXPECT_EQ(messages, expected);
        EXPECT_TRUE(front.Matrix.empty());
        front.MakeBitmap();
        EXPECT_TRUE(front.Bitmap.Empty());
        // The string holds one scheme letter per byte. Type 0 is mapped to 1 only because
        // SchemeLetter(0) throws, and it is then cleared so that MakeSymbol chooses the encodation
        // itself.
        std::string encoding(failure.Text.size(),
                             SchemeLetter(failure.EncodingType == 0 ? 1 : failure.EncodingType));
        if (failure.EncodingType == 0)
            encoding.clear();
        EXPECT_EQ(FailureOf(failure.Text, 0, 0, encoding), "Cannot find suitable size, barcode too long");
    }
    EXPECT_EQ(expected[0].size(), 83u);

    // Without a listener the failure is quiet.
    TIecDataMatrix quiet;
    // Without OnMessage the build is expected to fail in the same way, still leaving Matrix empty.
    quiet.Build(std::string(3117, '1'), 0, 0, 0, "");
    EXPECT_TRUE(quiet.Matrix.empty());
}

TEST(IecDataMatrix, MakesAFixedSizeOrSaysWhyNot) {
    TIecDataMatrix front;
    // An explicit 18 by 8 is a rectangular size, and SymbolWidth and SymbolHeight follow that
    // request.
    front.Build("ABC", 18, 8, 0, "");
    EXPECT_EQ(front.SymbolWidth, 18);
    EXPECT_EQ(front.SymbolHeight, 8);
    struct TFailure {
        std::string Text;
        int Width;
        int Height;
        std::string Encoding;
        std::string Message;
    };
    // Each row fails for its own reason: a size not in the table, text too long for 10 x 10 under
    // automatic encoding, a forced encoding too long for 10 x 10, or an encoding string shorter
    // than the text.
    const std::vector<TFailure> failures = {
        {"ABC", 11, 11, "", "Invalid size 11x11"},
        {"ABCDEFGHIJ", 10, 10, "", "Cannot make barcode fit 10x10"},
        {"ABCD", 10, 10, "AAAA", "Barcode too long for 10x10"},
        {"ABC", 0, 0, "AA", "Encoding string too short"},
    };
    for (const TFailure& failure : failures) {
        EXPECT_EQ(FailureOf(failure.Text, failure.Width, failure.Height, failure.Encoding), failure.Message);
        TIecDataMatrix failing;
        int messages = 0;
        failing.OnMessage = [&](const std::string&) { ++messages; };
        // Whatever MakeSymbol's reason is, the front end is expected to report exactly two
        // messages and leave Matrix empty.
        failing.Build(failure.Text, failure.Width, failure.Height, 0, failure.Encoding);
        EXPECT_TRUE(failing.Matrix.empty()) << failure.Message;
        EXPECT_EQ(messages, 2) << failure.Message;
    }
}

TEST(IecDataMatrix, RejectsEncodingTypesOutsideTheSixSchemes) {
    // Only types 1 to 6 map to a letter; 0 and 7 throw core::Exception.
    EXPECT_THROW(SchemeLetter(0), core::Exception);
    EXPECT_THROW(SchemeLetter(7), core::Exception);
    EXPECT_EQ(SchemeLetter(5), 'E');
}

} // namespace
} // namespace fbarcode
