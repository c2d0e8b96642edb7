/*
 * Tests the two-dimensional encoders directly, without painting: the IEC DataMatrix encoder for
 * each encodation number, the type dispatcher's failure path with its message callback, the ECC200
 * encoder with tilde escapes, and the PDF417 encoder's size and limits. Each result is a module
 * matrix that is either decoded back or expected to be empty.
 */
#include "fbarcode/TwoDimensional.h"
#include "fbarcode/TwoDimensionalDispatch.h"
#include "fbarcode/support/SymbolDecoders.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using testing::DecodeWithZxing;
using testing::ExpectDataMatrixReads;
using testing::TDataMatrixReaders;
using testing::TSymbology;

TEST(TwoDimensional, EveryIecEncodationGivesAReadableSymbol) {
    // All seven encodation numbers go through the same encoder. The text ends in a byte above 127,
    // so every run also has to carry a non-ASCII byte.
    for (int encodation = 0; encodation <= 6; ++encodation) {
        SCOPED_TRACE(encodation);
        const TModuleMatrix matrix = EncodeIecDataMatrix("Impaginex 2026 \xE9", encodation);
        ExpectDataMatrixReads(matrix, "Impaginex 2026 \xE9", TDataMatrixReaders::Both);
    }
}

TEST(TwoDimensional, IecDataTooLongForEverySymbolGivesNothingAndTwoMessages) {
    // 3200 digits are more than any IEC type is expected to hold. The dispatcher must return an
    // empty matrix with zero width and height and report exactly two messages, the second one a
    // fixed text.
    for (int type = bcMatrixIEC16022NotDef; type <= bcMatrixIEC16022Binary; ++type) {
        SCOPED_TRACE(type);
        std::vector<std::string> messages;
        const TTwoDimensionalSymbol symbol =
            EncodeTwoDimensional(static_cast<TBarcodeType>(type), std::string(3200, '1'),
                                 [&](const std::string& message) { messages.push_back(message); });
        EXPECT_TRUE(symbol.Matrix.Empty());
        EXPECT_EQ(symbol.Width, 0);
        EXPECT_EQ(symbol.Height, 0);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], "throw new DataMatrixException(\"Error creating DataMatrix\")");
    }
}

TEST(TwoDimensional, Ecc200ProcessesTildesAndDrawsNothingForNoSymbol) {
    // The tilde escape stands for one byte, so the decoders are expected to read "ABC".
    ExpectDataMatrixReads(EncodeEcc200DataMatrix("A~d066C"), "ABC", TDataMatrixReaders::Both);
    EXPECT_TRUE(EncodeEcc200DataMatrix("").Empty());
    // Empty input and 1600 lowercase bytes, which fit no symbol, both give an empty matrix.
    EXPECT_TRUE(EncodeEcc200DataMatrix(std::string(1600, 'x')).Empty());
}

TEST(TwoDimensional, Pdf417GivesOneRowPerSymbolRowAndNothingWhenTooBig) {
    const TModuleMatrix matrix = EncodePdf417("PDF417 BARCODE");
    // There is one matrix row per PDF417 row: these 14 characters give 86 columns by 17 rows.
    EXPECT_EQ(matrix.Columns(), 86);
    EXPECT_EQ(matrix.Rows(), 17);
    EXPECT_EQ(DecodeWithZxing(matrix, TSymbology::Pdf417), "PDF417 BARCODE");
    // 5421 letters are expected to exceed the largest PDF417 symbol.
    EXPECT_TRUE(EncodePdf417(std::string(5421, 'A')).Empty());
    EXPECT_TRUE(EncodePdf417("").Empty());
}

} // namespace
} // namespace fbarcode
