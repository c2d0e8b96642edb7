#include "fbarcode/datamatrix/IecDataMatrix.h"
#include "fbarcode/support/SampleTexts.h"
#include "fbarcode/support/SymbolDecoders.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using testing::ExpectDataMatrixReads;
using testing::Printable;
using testing::Repeat;
using testing::TDataMatrixReaders;

// The longest text of each encodation that still fits the 144 x 144 symbol.
std::string LargestText(int encodingType) {
    switch (encodingType) {
    case 2:
        return Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 2334);
    case 3:
        return Repeat("abcdefghijklmnopqrstuvwxyz 0123456789", 2334);
    case 4:
        return Repeat("X12*DATA>0123456789\r", 2334);
    case 5:
        return Repeat("EDIFACT:+'?ABC 0123456789", 2076);
    case 6:
        return Repeat("\x01\x80\xFFzZ9", 1555);
    default:
        return Repeat("0123456789", 3116);
    }
}

// zxing-cpp reads the 144 x 144 symbol only with the check codewords of its
// two shorter blocks first, the other encoder's order; libdmtx reads this one's.
void ExpectRoundTrip(const std::string& text, int encodingType, int expectedSize = 0) {
    TIecDataMatrix front;
    front.Build(text, 0, 0, static_cast<unsigned char>(encodingType), "");
    front.MakeBitmap();
    SCOPED_TRACE("type " + std::to_string(23 + encodingType) + " " + std::to_string(front.SymbolWidth) + "x" +
                 std::to_string(front.SymbolHeight) + " text " + Printable(text));
    if (expectedSize != 0) {
        EXPECT_EQ(front.SymbolWidth, expectedSize);
    }
    ExpectDataMatrixReads(front.Bitmap, text,
                          front.SymbolWidth == 144 ? TDataMatrixReaders::DmtxOnly : TDataMatrixReaders::Both);
}

class IecRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(IecRoundTrip, DecodersReadBackEveryText) {
    for (const std::string& text : testing::SampleTexts()) {
        ExpectRoundTrip(text, GetParam());
    }
}

TEST_P(IecRoundTrip, DecodersReadBackTheLargestSymbols) {
    const std::string text = LargestText(GetParam());
    ExpectRoundTrip(text, GetParam(), 144);
    // About 1300 codewords: the 132 x 132 symbol.
    ExpectRoundTrip(text.substr(0, text.size() * 1300 / 1558), GetParam(), 132);
}

// Every length from 1 to 60 ends a segment at another point of a triple or a
// group and with another number of codewords left in the symbol.
TEST_P(IecRoundTrip, DecodersReadBackEveryEndOfData) {
    for (const std::string alphabet : {"AB1 CD2EF", "ab.CD-e9\xE9", "EDI+FACT'?"}) {
        for (std::size_t length = 1; length <= 60; ++length) {
            ExpectRoundTrip(Repeat(alphabet, length), GetParam());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEncodationType, IecRoundTrip, ::testing::Range(0, 7),
                         [](const auto& info) { return "Type" + std::to_string(23 + info.param); });

} // namespace
} // namespace fbarcode
