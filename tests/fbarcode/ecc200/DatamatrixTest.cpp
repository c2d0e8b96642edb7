#include "fbarcode/ecc200/Datamatrix.h"
#include "fbarcode/ecc200/Ecc200Interleave.h"
#include "fbarcode/ecc200/Reed.h"
#include "fbarcode/ecc200/TildeProcessing.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

// The painter's settings.
TDatamatrix Painted(const std::string& code, TEncoding encoding = TEncoding::E_ASCII,
                    TFormat preferred = TFormat::AUTO) {
    TDatamatrix symbol;
    symbol.Code = code;
    symbol.ProcessTilde = true;
    symbol.Margin = 0;
    symbol.PixelsDot = 1;
    symbol.rebuild = true;
    symbol.Encoding = encoding;
    symbol.PreferredFormat = preferred;
    symbol.paintBarcode();
    return symbol;
}

std::vector<int> Head(const TDatamatrix& symbol, std::size_t count) {
    const std::vector<int>& codewords = symbol.DataCodewords();
    return {codewords.begin(),
            codewords.begin() + static_cast<std::ptrdiff_t>(std::min(count, codewords.size()))};
}

struct TCodewordCase {
    std::string Code;
    TEncoding Encoding;
    std::vector<int> Codewords;
    int Size;
};

TEST(Datamatrix, GivesTheCodewordsOfKnownSymbols) {
    const std::vector<TCodewordCase> cases = {
        {"123456", TEncoding::E_ASCII, {142, 164, 186}, 10},
        {"ABC", TEncoding::E_C40, {230, 89, 233}, 10},
        {"ABCD", TEncoding::E_C40, {230, 89, 233, 254, 69}, 12},
        {"~1"
         "01",
         TEncoding::E_ASCII,
         {232, 131},
         10},
        {"AB~1C", TEncoding::E_ASCII, {66, 67, 30, 68}, 12},
        {"~7000003", TEncoding::E_ASCII, {241, 4}, 10},
        {"~d065", TEncoding::E_ASCII, {66}, 10},
        {"~2"
         "abc",
         TEncoding::E_ASCII,
         {233, 'a', 'b', 'c'},
         12},
        {"~6X", TEncoding::E_ASCII, {237, 89}, 10},
        {"X~6", TEncoding::E_ASCII, {89, '6' + 1}, 10},
        {"~A~~~", TEncoding::E_ASCII, {2, '~' + 1}, 10},
        {"abc", TEncoding::E_TEXT, {239, 89, 233}, 10},
        // Two values pending: the value 0 completes them, then the unlatch.
        {"ABCDE", TEncoding::E_C40, {230, 89, 233, 109, 17, 254}, 14},
        // A lone last byte goes in ASCII without a latch that no triple follows.
        {"A", TEncoding::E_C40, {66, 129, 70}, 10},
        // The look-ahead picks C40 for capitals; the final unlatch that fills
        // the symbol becomes a pad.
        {"ABCDEFGHI", TEncoding::E_AUTO, {230, 89, 233, 109, 36, 128, 95, 129}, 14},
    };
    for (const TCodewordCase& c : cases) {
        SCOPED_TRACE(c.Code);
        const TDatamatrix symbol = Painted(c.Code, c.Encoding);
        EXPECT_EQ(Head(symbol, c.Codewords.size()), c.Codewords);
        EXPECT_EQ(symbol.MatrixWidth(), c.Size);
        EXPECT_EQ(symbol.MatrixHeght(), c.Size);
    }
    // Without tilde processing a first byte 232 is an ordinary character.
    TDatamatrix plain;
    plain.Code = "\xE8";
    plain.paintBarcode();
    EXPECT_EQ(Head(plain, 2), (std::vector<int>{235, 105}));
}

TEST(Datamatrix, HonoursAPreferredFormatThatHoldsTheData) {
    const TDatamatrix fits = Painted("ABCDE", TEncoding::E_ASCII, TFormat::C8X18);
    EXPECT_EQ(fits.CalculatedFormat(), TFormat::C8X18);
    EXPECT_EQ(fits.MatrixWidth(), 8);
    EXPECT_EQ(fits.MatrixHeght(), 18);
    EXPECT_EQ(fits.Matrix().Columns(), 18);
    EXPECT_EQ(fits.Matrix().Rows(), 8);
    const TDatamatrix tooSmall = Painted("ABCDEF", TEncoding::E_ASCII, TFormat::C8X18);
    EXPECT_EQ(tooSmall.CalculatedFormat(), TFormat::C14X14);
}

TEST(Datamatrix, BuildsNothingForEmptyOrTooLongData) {
    for (const std::string& code : {std::string(), std::string("~"), std::string(1559, 'x'),
                                    std::string(3119, '1'), std::string(100000, 'A')}) {
        const TDatamatrix symbol = Painted(code);
        EXPECT_EQ(symbol.MatrixWidth(), 0) << code.size();
        EXPECT_EQ(symbol.MatrixHeght(), 0);
        EXPECT_TRUE(symbol.Matrix().Empty());
        EXPECT_EQ(symbol.CalculatedFormat(), TFormat::AUTO);
    }
    EXPECT_EQ(Painted(std::string(3116, '1')).MatrixWidth(), 144);
}

TEST(Datamatrix, KeepsThePreviousSymbolWhenTheNextCannotBeBuilt) {
    TDatamatrix symbol = Painted("123456");
    symbol.Code = std::string(2000, 'x');
    symbol.rebuild = true;
    symbol.paintBarcode();
    EXPECT_EQ(symbol.MatrixWidth(), 10);
    EXPECT_EQ(symbol.CalculatedFormat(), TFormat::C10X10);
}

TEST(Datamatrix, PaintsFromTheMarginAndTheModuleSize) {
    TDatamatrix symbol;
    symbol.Code = "123456";
    symbol.paintBarcode();
    EXPECT_EQ(symbol.CurrentX(), 70);
    EXPECT_EQ(symbol.CurrentY(), 70);
    const TModuleMatrix& matrix = symbol.Matrix();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(matrix.Get(0, i));
        EXPECT_TRUE(matrix.Get(i, 9));
        EXPECT_EQ(matrix.Get(i, 0), i % 2 == 0);
        EXPECT_EQ(matrix.Get(9, i), i % 2 == 1);
    }
}

TEST(Datamatrix, StartsTheLargestSymbolsChecksWithItsTwoShorterBlocks) {
    std::vector<int> data(1558);
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<int>(k % 251);
    }
    const TEccSymbolSize& size = Ecc200FormatSize(TFormat::C144X144);
    const std::vector<int> stream = InterleaveEcc200(data, size);
    ASSERT_EQ(stream.size(), 1558u + 620u);
    EXPECT_EQ(std::vector<int>(stream.begin(), stream.begin() + 1558), data);
    // The first check codeword of block 9 (data 8, 18, ...) follows the data.
    std::vector<int> block9;
    for (std::size_t k = 8; k < data.size(); k += 10) {
        block9.push_back(data[k]);
    }
    const int dataCount = static_cast<int>(block9.size());
    ReedSolomonEncode(block9, dataCount, 62);
    EXPECT_EQ(dataCount, 155);
    EXPECT_EQ(stream[1558], block9[155]);
}

TEST(Datamatrix, ProcessesTildeEscapes) {
    const TEcc200Data data = ProcessTildes("~@~Z~~~1~x~7000200~d300~");
    // "~1" after three characters is the group separator, an ordinary character.
    EXPECT_EQ(data.Text, std::string("\x00\x1A~\x1Dx\xF1\xFF", 7));
    for (std::size_t i : {0, 1, 2, 3, 4, 6}) {
        EXPECT_FALSE(data.IsFunction(i)) << i;
    }
    EXPECT_EQ(data.Extras[5], std::string("\x80\x4A", 2));
}

} // namespace
} // namespace fbarcode
