/*
 * Checks that every two-dimensional barcode type, drawn by the barcode painter onto a bitmap,
 * gives back a symbol that a decoder can read. Draw sizes a bitmap from the painter's measured
 * width and height and lets the painter draw onto its canvas. PixelsOf then turns the pixels into
 * a module matrix by thresholding them. The test compares the matrix size with the painter's
 * MatrixWidth and MatrixHeight, then decodes it: with zxing for PDF417, and with the DataMatrix
 * readers otherwise.
 */
#include "fbarcode/Barcode.h"
#include "fbarcode/support/SymbolDecoders.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using platform::canvas::TBitmap;
using testing::DecodeWithZxing;
using testing::ExpectDataMatrixReads;
using testing::Printable;
using testing::TDataMatrixReaders;
using testing::TSymbology;

// The picture as modules: one per pixel, dark where the pixel is dark.
TModuleMatrix PixelsOf(const TBitmap& bitmap) {
    TModuleMatrix matrix(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto color = bitmap.Pixel(x, y);
            // Grey is the plain mean of the three low colour bytes, and anything under 128 is
            // dark. For example, black (grey 0) becomes a module and white (0xFFFFFF, grey 255)
            // does not.
            const int grey = ((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 3;
            matrix.Set(x, y, grey < 128);
        }
    }
    return matrix;
}

// Draws the painter's symbol as the barcode layer does: a picture of the
// measured size (PDF417 rows three times as high, for the decoder).
TModuleMatrix Draw(TVekBarcode& painter, int rowScale) {
    const int width = painter.Width();
    // For PDF417 the test passes 3, so a painter height of 17 gives a picture 51 pixels high.
    const int height = painter.Height() * rowScale;
    // A painter that measured nothing gives an empty matrix instead of a zero-sized bitmap, and
    // the ASSERT_FALSE(Empty) below then stops that case.
    if (width <= 0 || height <= 0) {
        return {};
    }
    TBitmap bitmap(width, height);
    painter.DrawBarcode(bitmap.Canvas());
    return PixelsOf(bitmap);
}

TEST(TwoDimensionalPainter, DrawsEveryTwoDimensionalType) {
    const std::vector<std::string> texts = {
        "Impaginex 2026",
        "Fattura n. 815/2026 - \xE0 saldo: EUR 1.234,56",
        "0123456789012345678901234567890123456789",
    };
    // The loop walks every type number and skips those that are not two-dimensional, so any such
    // type below kBarcodeTypeCount is covered without changing the test.
    for (int type = 0; type < kBarcodeTypeCount; ++type) {
        if (!IsTwoDimensionalBarcodeType(type))
            continue;
        for (const std::string& text : texts) {
            SCOPED_TRACE("type " + std::to_string(type) + " text " + Printable(text));
            TVekBarcode painter;
            painter.SetTyp(static_cast<TBarcodeType>(type));
            painter.SetText(text);
            // A PDF417 picture is stretched vertically, so only its column count is compared with
            // MatrixWidth; its content is checked by zxing alone.
            if (BarcodeTypeInfo(static_cast<TBarcodeType>(type)).Encoder == TBarcodeEncoder::Pdf417) {
                const TModuleMatrix picture = Draw(painter, 3);
                ASSERT_FALSE(picture.Empty());
                EXPECT_EQ(painter.MatrixWidth, picture.Columns());
                const auto decoded = DecodeWithZxing(picture, TSymbology::Pdf417);
                ASSERT_TRUE(decoded.has_value()) << "zxing read nothing";
                EXPECT_EQ(Printable(*decoded), Printable(text));
                continue;
            }
            const TModuleMatrix picture = Draw(painter, 1);
            ASSERT_FALSE(picture.Empty());
            EXPECT_EQ(painter.MatrixWidth, picture.Columns());
            EXPECT_EQ(painter.MatrixHeight, picture.Rows());
            ExpectDataMatrixReads(picture, text, TDataMatrixReaders::Both);
        }
    }
}

} // namespace
} // namespace fbarcode
