/*
 * Round-trips texts through the ECC200 TDatamatrix painter and back through the DataMatrix
 * decoders, for each encodation. ExpectRoundTrip turns tilde processing on, sets a zero margin and
 * one pixel per module, and paints without a canvas. It then compares the decoded text with
 * ProcessTildes of the code, not with the raw code. The parameterised suite covers sample texts,
 * every length from 1 to 60 of three alphabets, and the two largest square sizes; a separate test
 * covers each rectangular format.
 */
#include "fbarcode/ecc200/Datamatrix.h"
#include "fbarcode/ecc200/TildeProcessing.h"
#include "fbarcode/support/SampleTexts.h"
#include "fbarcode/support/SymbolDecoders.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using testing::ExpectDataMatrixReads;
using testing::Printable;
using testing::Repeat;
using testing::TDataMatrixReaders;

// zxing-cpp reads this encoder's 144 x 144 order, libdmtx the other one.
void ExpectRoundTrip(const std::string& code, TEncoding encoding, int expectedSize = 0) {
    TDatamatrix symbol;
    symbol.Code = code;
    symbol.ProcessTilde = true;
    symbol.Margin = 0;
    symbol.PixelsDot = 1;
    symbol.Encoding = encoding;
    symbol.paintBarcode();
    // Tilde escapes are expanded before encoding, so the expanded text is what the decoders must
    // return.
    const std::string expected = ProcessTildes(code).Text;
    SCOPED_TRACE("encoding " + std::to_string(static_cast<int>(encoding)) + " size " +
                 std::to_string(symbol.MatrixWidth()) + " text " + Printable(expected));
    if (expectedSize != 0) {
        EXPECT_EQ(symbol.MatrixWidth(), expectedSize);
    }
    ExpectDataMatrixReads(symbol.Matrix(), expected,
                          symbol.MatrixWidth() == 144 ? TDataMatrixReaders::ZxingOnly
                                                      : TDataMatrixReaders::Both);
}

class DatamatrixRoundTrip : public ::testing::TestWithParam<TEncoding> {};

TEST_P(DatamatrixRoundTrip, DecodersReadBackEveryText) {
    for (const std::string& text : testing::SampleTexts()) {
        ExpectRoundTrip(text, GetParam());
    }
    ExpectRoundTrip("~d065~d200~~ tilde ~Z escapes", GetParam());
}

TEST_P(DatamatrixRoundTrip, DecodersReadBackEveryEndOfData) {
    // Each length from 1 to 60 stops the data at a different offset within a triple and leaves a
    // different number of codewords free.
    for (const std::string alphabet : {"AB1 CD2EF", "ab.CD-e9\xE9", "12a34b\xFF"}) {
        for (std::size_t length = 1; length <= 60; ++length) {
            ExpectRoundTrip(Repeat(alphabet, length), GetParam());
        }
    }
}

TEST_P(DatamatrixRoundTrip, DecodersReadBackTheLargestSymbols) {
    std::string text;
    switch (GetParam()) {
    case TEncoding::E_C40:
        text = Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 2334);
        break;
    case TEncoding::E_TEXT:
        text = Repeat("abcdefghijklmnopqrstuvwxyz 0123456789", 2334);
        break;
    case TEncoding::E_BASE256:
        text = Repeat("\x01\x80\xFFzZ9", 1555);
        break;
    // ASCII and automatic encoding use 3116 digits, which pair into 1558 codewords, the capacity
    // of 144 x 144.
    default:
        text = Repeat("0123456789", 3116);
        break;
    }
    ExpectRoundTrip(text, GetParam(), 144);
    // 1300/1558 of the text has to land in 132 x 132; for example, 3116 digits are cut to 2600.
    ExpectRoundTrip(text.substr(0, text.size() * 1300 / 1558), GetParam(), 132);
}

TEST(DatamatrixRoundTripFormats, DecodersReadBackEveryRectangle) {
    const std::string text = "Rect 12345";
    for (TFormat format : {TFormat::C8X18, TFormat::C8X32, TFormat::C12X26, TFormat::C12X36, TFormat::C16X36,
                           TFormat::C16X48}) {
        TDatamatrix symbol;
        // The text is cut to its first five characters for 8 x 18, since more would not fit; the
        // other rectangles take all ten.
        symbol.Code = text.substr(0, format == TFormat::C8X18 ? 5 : text.size());
        symbol.PreferredFormat = format;
        symbol.paintBarcode();
        // The format chosen must be the preferred rectangle, so each rectangular layout is really
        // drawn rather than swapped for a square.
        EXPECT_EQ(symbol.CalculatedFormat(), format);
        ExpectDataMatrixReads(symbol.Matrix(), symbol.Code, TDataMatrixReaders::Both);
    }
}

std::string EncodingName(const ::testing::TestParamInfo<TEncoding>& info) {
    static const std::vector<std::string> names = {"Ascii", "C40", "Text", "Base256", "None", "Auto"};
    // Names are indexed by the enum's value, so they must follow TEncoding's order; "None" fills
    // its slot even though it is not instantiated.
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryEncodation, DatamatrixRoundTrip,
                         ::testing::Values(TEncoding::E_ASCII, TEncoding::E_C40, TEncoding::E_TEXT,
                                           TEncoding::E_BASE256, TEncoding::E_AUTO),
                         EncodingName);

} // namespace
} // namespace fbarcode
