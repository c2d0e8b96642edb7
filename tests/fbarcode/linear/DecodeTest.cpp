// Symbols drawn by the painter at a readable module size with a quiet zone, read back by
// zxing-cpp and zbar, and compared with the text the symbology carries.
#include "fbarcode/Barcode.h"
#include "fbarcode/support/CanvasImages.h"
#include "fbarcode/support/LinearReaders.h"
#include "platform/canvas/Bitmap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace fbarcode;
using fbarcode::testing::TGreyBitmap;
using fbarcode::testing::TypeName;
using fbarcode::testing::ZbarSymbology;
using fbarcode::testing::ZxingFormat;

// Each module is 3 pixels and the quiet zone 12 modules, 36 pixels.
constexpr int kModule = 3;
constexpr int kQuiet = 12 * kModule;
constexpr int kBarHeight = 80;

// The painter's drawing of the symbol on a white bitmap with a quiet zone on
// every side, turned by angle (0, 90, 180 or 270).
TGreyBitmap Render(TBarcodeType type, const std::string& text, bool checksum, double angle = 0,
                   int modul = kModule, double ratio = 2.0) {
    TVekBarcode painter;
    painter.SetTyp(type);
    painter.SetText(text);
    painter.SetChecksum(checksum);
    painter.SetModul(modul);
    painter.SetRatio(ratio);
    painter.SetHeight(kBarHeight);
    painter.SetLeft(kQuiet);
    painter.SetTop(kQuiet);
    painter.SetAngle(angle);
    // Width is read after every setter because it prepares the text with the checksum setting; it
    // gives the extent along the bars' run, which becomes the box height on a quarter turn.
    const int width = painter.Width();
    const bool quarter = angle == 90 || angle == 270;
    // The +1 is there because bars cover rows top through top + height, one row more than the
    // height.
    const int boxWidth = quarter ? kBarHeight + 1 : width;
    const int boxHeight = quarter ? width + 1 : kBarHeight + 1;
    // The quiet zone is added on both sides of the box, so a 200-pixel symbol lies in a
    // 272-pixel-wide bitmap.
    platform::canvas::TBitmap bitmap(boxWidth + 2 * kQuiet, boxHeight + 2 * kQuiet);
    painter.DrawBarcode(bitmap.Canvas());
    return fbarcode::testing::GreyWithQuietZone(bitmap);
}

struct Case {
    TBarcodeType type;
    std::string text;
    bool checksum;
    std::string carried; // what a reader must find
    // What zbar reports where it differs: it gives Codabar with its start and
    // stop characters, Code 39 without the full-ASCII reading, and does not
    // read UPC-E of number system 1 (nullptr: as carried, "": not read).
    const char* zbarCarried = nullptr;
};

// Rows show the rewrites a reader must see: an odd count of interleaved digits gets a leading 0,
// plain Code 39 drops lower-case letters, and with checksum on the check digit is appended
// (9638507 is read as 96385074) or replaces the one given (UPC-E 4252619 is read as 04252614).
const Case kCases[] = {
    {bcCode_2_5_interleaved, "123456", false, "123456"},
    {bcCode_2_5_interleaved, "12345", false, "012345"},
    {bcCode_2_5_interleaved, "00001234567895", false, "00001234567895"},
    {bcCode39, "CODE39", false, "CODE39"},
    {bcCode39, "HELLO-WORLD. $/+%", false, "HELLO-WORLD. $/+%"},
    {bcCode39, "CODE 39", true, "CODE 39R"},
    {bcCode39, "Mixed 123", false, "M 123"},
    {bcCode39Extended, "Hello, World!", false, "Hello, World!", "H+E+L+L+O/L W+O+R+L+D/A"},
    {bcCode39Extended, "a-b.c_{|}~", false, "a-b.c_{|}~", "+A/M+B/N+C%O%P%Q%R%S"},
    {bcCode128A, "HELLO\t123", false, "HELLO\t123"},
    {bcCode128B, "Hello World 123!", false, "Hello World 123!"},
    {bcCode128B, "~`{}|", false, "~`{}|"},
    {bcCode128C, "1234567890", false, "1234567890"},
    {bcCode128C, "A1234", false, "A1234"},
    {bcCode128C, "12345", false, "12345"},
    {bcCode128C, "ab12\tcd345", false, "ab12\tcd345"},
    {bcCode93, "TEST93", false, "TEST93"},
    {bcCode93, "CODE-93 $/+%", false, "CODE-93 $/+%"},
    {bcCode93Extended, "Hello, World!", false, "Hello, World!"},
    {bcCode93Extended, "abc", false, "abc"},
    {bcCodeCodabar, "1234", false, "1234", "A1234B"},
    {bcCodeCodabar, "40156-$:/.+", false, "40156-$:/.+", "A40156-$:/.+B"},
    {bcCodeEAN8, "9638507", true, "96385074"},
    {bcCodeEAN8, "12345670", false, "12345670"},
    {bcCodeEAN13, "400638133393", true, "4006381333931"},
    {bcCodeEAN13, "5901234123457", false, "5901234123457"},
    {bcCodeEAN13, "123456789012", true, "1234567890128"},
    {bcCodeUPC_A, "036000291452", false, "036000291452"},
    {bcCodeUPC_A, "72527273070", true, "072527273076"},
    {bcCodeUPC_E0, "425261", false, "00425261"},
    {bcCodeUPC_E0, "4252619", true, "04252614"},
    {bcCodeUPC_E0, "1234570", true, "01234572"},
    {bcCodeUPC_E1, "6543200", true, "16543205", ""},
    {bcCodeEAN128C, "0112345678901231", false, "0112345678901231"},
    {bcCodeEAN128B, "10ABC123", false, "10ABC123"},
    {bcCodeEAN128A, "21XYZ", false, "21XYZ"},
};

// Relies on the three EAN-128 values being consecutive, A first and C last.
bool IsEan128(TBarcodeType type) {
    return type >= bcCodeEAN128A && type <= bcCodeEAN128C;
}

// Any linear type that ZxingFormat maps to a reader format must have at least one row here, so a
// type cannot go untested by decoding.
TEST(LinearDecode, EveryTypeAReaderReadsHasItsCases) {
    for (int type = 0; type < kBarcodeTypeCount; ++type) {
        if (!IsLinearBarcodeType(type) || ZxingFormat(static_cast<TBarcodeType>(type)) == nullptr)
            continue;
        const bool hasCase =
            std::any_of(std::begin(kCases), std::end(kCases), [&](const Case& c) { return c.type == type; });
        EXPECT_TRUE(hasCase) << "barcode type " << TypeName(type)
                             << " has no row in kCases of tests/fbarcode/linear/DecodeTest.cpp";
    }
}

TEST(LinearDecode, ZxingReadsWhatWeEncode) {
    for (const Case& c : kCases) {
        const TGreyBitmap bitmap = Render(c.type, c.text, c.checksum);
        // Only Code 39 Extended asks zxing for full-ASCII reading; the plain Code 39 rows expect
        // their characters exactly as encoded.
        const bool fullAscii = c.type == bcCode39Extended;
        const auto decoded = fbarcode::testing::DecodeWithZxing(bitmap, ZxingFormat(c.type), fullAscii);
        ASSERT_TRUE(decoded) << TypeName(c.type) << " " << c.text;
        EXPECT_EQ(decoded->Text, c.carried) << TypeName(c.type) << " " << c.text;
        if (IsEan128(c.type)) {
            // ]C1 is the identifier zxing gives Code 128 with FNC1 in first position, so the
            // EAN-128 rows also prove the leading FNC1 is drawn.
            EXPECT_EQ(decoded->SymbologyIdentifier, "]C1") << c.text;
        }
    }
}

TEST(LinearDecode, ZbarReadsWhatWeEncode) {
    for (const Case& c : kCases) {
        // Rows whose zbar text is empty are skipped before rendering, so they assert nothing about
        // zbar.
        const std::string carried = c.zbarCarried ? c.zbarCarried : c.carried;
        if (carried.empty())
            continue;
        const TGreyBitmap bitmap = Render(c.type, c.text, c.checksum);
        const auto decoded = fbarcode::testing::DecodeWithZbar(bitmap, ZbarSymbology(c.type));
        ASSERT_TRUE(decoded) << TypeName(c.type) << " " << c.text;
        EXPECT_EQ(decoded->Text, carried) << TypeName(c.type) << " " << c.text;
    }
}

// The ratio sets the wide-to-narrow width; these stay within what the painter keeps for the type
// (it clamps Code 39 at 3.0), at modules 2 and 4 instead of kModule.
TEST(LinearDecode, WideToNarrowRatiosStayReadable) {
    struct RatioCase {
        TBarcodeType type;
        const char* text;
        int modul;
        double ratio;
        const char* format;
    } cases[] = {
        {bcCode39, "RATIO 3", 2, 3.0, "Code39"},
        {bcCode39, "RATIO 2.5", 2, 2.5, "Code39"},
        {bcCode_2_5_interleaved, "123456", 2, 3.0, "ITF"},
        {bcCode_2_5_interleaved, "987654", 4, 2.5, "ITF"},
        {bcCodeCodabar, "31117013206375", 2, 3.0, "Codabar"},
    };
    for (const auto& c : cases) {
        // Checksum off and no turn, so only module and ratio differ from the main cases; the zxing
        // format is named directly here.
        const TGreyBitmap bitmap = Render(c.type, c.text, false, 0, c.modul, c.ratio);
        const auto decoded = fbarcode::testing::DecodeWithZxing(bitmap, c.format);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(decoded->Text, c.text);
    }
}

// On 90 and 270 Render swaps the box's sides so the turned symbol still fits inside its quiet
// zone; 180 keeps the box and reverses the bar order.
TEST(LinearDecode, TurnedSymbolsStayReadable) {
    for (const double angle : {90.0, 180.0, 270.0}) {
        const TGreyBitmap bitmap = Render(bcCode128B, "Turned 128", false, angle);
        const auto decoded = fbarcode::testing::DecodeWithZxing(bitmap, "Code128");
        ASSERT_TRUE(decoded) << angle;
        EXPECT_EQ(decoded->Text, "Turned 128") << angle;
    }
}

} // namespace
