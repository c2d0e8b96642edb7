/*
 * Renders a module matrix to an 8-bit grey picture and decodes it with zxing-cpp or libdmtx,
 * returning the decoded bytes or nothing. ExpectDataMatrixReads runs both DataMatrix decoders on
 * one matrix and compares each result through Printable, so control bytes show up in failure
 * messages.
 */
#include "fbarcode/support/SymbolDecoders.h"
#include "support/HangGuard.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <dmtx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace fbarcode::testing {

// Every dark module becomes a moduleWidth x moduleHeight block of black. The quiet zone is counted
// in module widths on all four sides: 86 columns by 17 rows at 2 x 6 with 4 quiet modules give 188
// x 118.
TGreyPicture RenderGrey(const TModuleMatrix& matrix, int moduleWidth, int moduleHeight, int quietModules) {
    TGreyPicture picture;
    picture.Width = (matrix.Columns() + 2 * quietModules) * moduleWidth;
    picture.Height = matrix.Rows() * moduleHeight + 2 * quietModules * moduleWidth;
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 255);
    const int left = quietModules * moduleWidth;
    const int top = quietModules * moduleWidth;
    for (int row = 0; row < matrix.Rows(); ++row) {
        for (int column = 0; column < matrix.Columns(); ++column) {
            if (!matrix.Get(column, row)) {
                continue;
            }
            for (int dy = 0; dy < moduleHeight; ++dy) {
                for (int dx = 0; dx < moduleWidth; ++dx) {
                    const int x = left + column * moduleWidth + dx;
                    const int y = top + row * moduleHeight + dy;
                    picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x] = 0;
                }
            }
        }
    }
    return picture;
}

std::optional<std::string> DecodeWithZxing(const TModuleMatrix& matrix, TSymbology symbology) {
    const bool pdf417 = symbology == TSymbology::Pdf417;
    // PDF417 rows are drawn 6 pixels high, three times the 2-pixel module width.
    const TGreyPicture picture = RenderGrey(matrix, 2, pdf417 ? 6 : 2, pdf417 ? 4 : 4);
    ZXing::DecodeHints hints;
    hints.setFormats(pdf417 ? ZXing::BarcodeFormat::PDF417 : ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    // The picture is rendered upright, so rotation is not tried.
    hints.setTryRotate(false);
    const ZXing::ImageView view(picture.Pixels.data(), picture.Width, picture.Height,
                                ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    const ZXing::ByteArray& bytes = result.bytes();
    // The raw bytes are returned rather than text, so bytes above 127 compare unchanged.
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> DecodeWithDmtx(const TModuleMatrix& matrix) {
    // Modules are 3 x 3 pixels with a 3-module quiet zone, on 8-bit grey pixels (DmtxPack8bppK).
    TGreyPicture picture = RenderGrey(matrix, 3, 3, 3);
    DmtxImage* image = dmtxImageCreate(picture.Pixels.data(), picture.Width, picture.Height, DmtxPack8bppK);
    if (image == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    DmtxDecode* decode = dmtxDecodeCreate(image, 1);
    if (decode != nullptr) {
        // libdmtx needs a deadline; only a hang reaches it.
        DmtxTime timeout = dmtxTimeAdd(
            dmtxTimeNow(),
            std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::kHangGuard).count());
        // Only the first region found is decoded.
        DmtxRegion* region = dmtxRegionFindNext(decode, &timeout);
        if (region != nullptr) {
            DmtxMessage* message = dmtxDecodeMatrixRegion(decode, region, DmtxUndefined);
            if (message != nullptr) {
                // outputIdx gives the length, so the text may contain zero bytes.
                text = std::string(reinterpret_cast<const char*>(message->output), message->outputIdx);
                dmtxMessageDestroy(&message);
            }
            dmtxRegionDestroy(&region);
        }
        dmtxDecodeDestroy(&decode);
    }
    // Each libdmtx object is destroyed only if it was created, message before region, region
    // before decode, and decode before image.
    dmtxImageDestroy(&image);
    return text;
}

std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // A backslash is escaped too, so a real byte 0x01 (shown as \x01) cannot be confused with
        // the four characters of that text.
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    // Long texts are cut to 200 characters, with the full byte count added.
    if (out.size() > 200) {
        out = out.substr(0, 200) + "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

} // namespace fbarcode::testing

namespace fbarcode::testing {

void ExpectDataMatrixReads(const TModuleMatrix& matrix, const std::string& expected,
                           TDataMatrixReaders readers) {
    // ASSERT returns from this void function, so an empty matrix skips both decoders.
    ASSERT_FALSE(matrix.Empty());
    // Both runs zxing and libdmtx; each of the other values skips one of them.
    if (readers != TDataMatrixReaders::DmtxOnly) {
        const auto zxing = DecodeWithZxing(matrix, TSymbology::DataMatrix);
        ASSERT_TRUE(zxing.has_value()) << "zxing read nothing";
        EXPECT_EQ(Printable(*zxing), Printable(expected)) << "read by zxing";
    }
    if (readers != TDataMatrixReaders::ZxingOnly) {
        const auto dmtx = DecodeWithDmtx(matrix);
        ASSERT_TRUE(dmtx.has_value()) << "libdmtx read nothing";
        EXPECT_EQ(Printable(*dmtx), Printable(expected)) << "read by libdmtx";
    }
}

} // namespace fbarcode::testing
