/*
 * Encodes texts with TPDF417Matrix and reads the bitmap back with zxing-cpp, which expects the
 * same bytes. ExpectRoundTrip does the encoding, decoding and comparison, and each test feeds it
 * texts. Failures name the shape, the level and a printable form of the text.
 */
#include "fbarcode/pdf417/PDFLibraryPDF417.h"
#include "fbarcode/support/SampleTexts.h"
#include "fbarcode/support/SymbolDecoders.h"

#include <gtest/gtest.h>

namespace fbarcode {
namespace {

using testing::DecodeWithZxing;
using testing::Printable;
using testing::Repeat;
using testing::TSymbology;

void ExpectRoundTrip(const std::string& text) {
    TPDF417Matrix encoder;
    encoder.Text = text;
    encoder.Encode();
    ASSERT_FALSE(encoder.TextTooBig) << Printable(text);
    // The trace gives the shape and level behind any failure below.
    SCOPED_TRACE(std::to_string(encoder.DataColumns()) + " columns x " +
                 std::to_string(encoder.Bitmap.Rows()) + " rows, level " + std::to_string(encoder.Level()) +
                 ", text " + Printable(text));
    const auto decoded = DecodeWithZxing(encoder.Bitmap, TSymbology::Pdf417);
    ASSERT_TRUE(decoded.has_value()) << "zxing read nothing";
    EXPECT_EQ(Printable(*decoded), Printable(text));
}

TEST(Pdf417RoundTrip, DecoderReadsBackEveryText) {
    for (const std::string& text : testing::SampleTexts()) {
        ExpectRoundTrip(text);
    }
    for (const std::string& text :
         {std::string("PDF417 BARCODE"), std::string("abc1234567890123456def"), std::string("12345678"),
          std::string("\x01\x02"
                      "abcd\x03"
                      "xyz;<>@[]")}) {
        ExpectRoundTrip(text);
    }
}

// These texts are as long as the encoder allows; Repeat counts characters, so the second text is
// 2710 digits.
TEST(Pdf417RoundTrip, DecoderReadsBackTheLargestSymbols) {
    ExpectRoundTrip(std::string(1850, 'A'));
    ExpectRoundTrip(Repeat("0123456789", 2710));
    ExpectRoundTrip(Repeat("\x80\x01\xFE\x7F\x00\x9A", 1100));
    ExpectRoundTrip(Repeat("Riga 12; totale: EUR 1.234,56 - Cliente n. 42\r\n", 1200));
}

// Every length exercises another odd or even end of the text values and
// another mix of byte groups of six and single bytes.
TEST(Pdf417RoundTrip, DecoderReadsBackEveryShortLength) {
    // Each alphabet is one character class: mixed text with a byte above 127, control bytes, and
    // digits.
    for (const std::string alphabet : {"aB;1 x\xE9", "\x01\x02\x03\x04\x05\x06\x07", "12345678901234"}) {
        for (std::size_t length = 1; length <= 40; ++length) {
            ExpectRoundTrip(Repeat(alphabet, length));
        }
    }
}

} // namespace
} // namespace fbarcode
