#include "fbarcode/TwoDimensional.h"
#include "fbarcode/datamatrix/DataMatrixException.h"
#include "fbarcode/support/SymbolDecoders.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using testing::DecodeWithZxing;
using testing::ExpectDataMatrixReads;
using testing::TDataMatrixReaders;
using testing::TSymbology;

TEST(TwoDimensional, EveryIecEncodationGivesAReadableSymbol) {
    for (int encodation = 0; encodation <= 6; ++encodation) {
        SCOPED_TRACE(encodation);
        const TModuleMatrix matrix = EncodeIecDataMatrix("Impaginex 2026 \xE9", encodation);
        ExpectDataMatrixReads(matrix, "Impaginex 2026 \xE9", TDataMatrixReaders::Both);
    }
    EXPECT_THROW(EncodeIecDataMatrix(std::string(3200, '1'), 0), DataMatrixException);
}

TEST(TwoDimensional, Ecc200ProcessesTildesAndDrawsNothingForNoSymbol) {
    ExpectDataMatrixReads(EncodeEcc200DataMatrix("A~d066C"), "ABC", TDataMatrixReaders::Both);
    EXPECT_TRUE(EncodeEcc200DataMatrix("").Empty());
    EXPECT_TRUE(EncodeEcc200DataMatrix(std::string(1600, 'x')).Empty());
}

TEST(TwoDimensional, Pdf417GivesOneRowPerSymbolRowAndNothingWhenTooBig) {
    const TModuleMatrix matrix = EncodePdf417("PDF417 BARCODE");
    EXPECT_EQ(matrix.Columns(), 86);
    EXPECT_EQ(matrix.Rows(), 17);
    EXPECT_EQ(DecodeWithZxing(matrix, TSymbology::Pdf417), "PDF417 BARCODE");
    EXPECT_TRUE(EncodePdf417(std::string(5421, 'A')).Empty());
    EXPECT_TRUE(EncodePdf417("").Empty());
}

} // namespace
} // namespace fbarcode
