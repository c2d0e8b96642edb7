// The painter's two-dimensional types: the reported sizes, and the drawn
// symbols read back by zxing-cpp.
#include "fbarcode/Barcode.h"
#include "fbarcode/support/CanvasImages.h"

#include <gtest/gtest.h>

namespace {

using namespace fbarcode;
using fbarcode::testing::DecodeWithZxing;
using fbarcode::testing::GreyWithQuietZone;
using platform::canvas::TBitmap;

TEST(TwoDimensionalDrawing, Ecc200DrawsOnePixelPerModuleFromTheOrigin) {
    TVekBarcode painter;
    painter.SetTyp(bcMatrixECC200Ascii);
    painter.SetText("123456");
    painter.SetLeft(7); // plays no part
    EXPECT_EQ(painter.Width(), 10);
    EXPECT_EQ(painter.Height(), 10);
    TBitmap bitmap(10, 10);
    painter.DrawBarcode(bitmap.Canvas());
    EXPECT_EQ(painter.MatrixWidth, 10);
    EXPECT_EQ(painter.MatrixHeight, 10);
    // the finder: left column and bottom row dark
    EXPECT_EQ(bitmap.Pixel(0, 0), platform::canvas::clBlack);
    EXPECT_EQ(bitmap.Pixel(9, 9), platform::canvas::clBlack);
    const auto decoded = DecodeWithZxing(GreyWithQuietZone(bitmap, 4, 16), "DataMatrix");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Text, "123456");
}

TEST(TwoDimensionalDrawing, IecDataMatrixIsStretchedOverTheWholeCanvas) {
    for (const TBarcodeType type : {bcMatrixIEC16022NotDef, bcMatrixIEC16022C40, bcMatrixIEC16022Binary}) {
        TVekBarcode painter;
        painter.SetTyp(type);
        painter.SetText("HELLO PAINTER 2026");
        const int columns = painter.Width();
        const int rows = painter.Height();
        ASSERT_GT(columns, 0) << int(type);
        // three pixels per module when the canvas is three times the symbol
        TBitmap bitmap(3 * columns, 3 * rows);
        painter.DrawBarcode(bitmap.Canvas());
        EXPECT_EQ(painter.MatrixWidth, columns);
        EXPECT_EQ(painter.MatrixHeight, rows);
        const auto decoded = DecodeWithZxing(GreyWithQuietZone(bitmap, 1, 12), "DataMatrix");
        ASSERT_TRUE(decoded) << int(type);
        EXPECT_EQ(decoded->Text, "HELLO PAINTER 2026") << int(type);
    }
}

TEST(TwoDimensionalDrawing, Pdf417ReportsTwiceItsModulesAndRows) {
    TVekBarcode painter;
    painter.SetTyp(bcPDF417Symbol);
    painter.SetText("PDF417 drawn by the painter");
    const int width = painter.Width();
    const int height = painter.Height();
    ASSERT_GT(width, 0);
    EXPECT_EQ(width % 2, 0);
    EXPECT_EQ(height % 2, 0);
    // rows three modules high for the reader: 2 pixels a module, 6 a row
    TBitmap bitmap(width, 3 * height);
    painter.DrawBarcode(bitmap.Canvas());
    EXPECT_EQ(painter.MatrixWidth, width);
    EXPECT_EQ(painter.MatrixHeight, height);
    const auto decoded = DecodeWithZxing(GreyWithQuietZone(bitmap, 1, 20), "PDF417");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Text, "PDF417 drawn by the painter");
}

} // namespace
