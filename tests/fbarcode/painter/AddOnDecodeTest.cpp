// The EAN add-ons are symbols of their own; drawn beside an EAN-13 with the
// usual gap they are read as its add-on.
#include "fbarcode/Barcode.h"
#include "fbarcode/support/CanvasImages.h"

#include <gtest/gtest.h>

namespace {

using namespace fbarcode;

// Module 3 pixels; the add-on starts 9 modules (27 pixels) after the EAN-13 ends, and bars are 90
// pixels high.
constexpr int kModule = 3;
constexpr int kQuiet = 12 * kModule;
constexpr int kGap = 9 * kModule;
constexpr int kHeight = 90;

// The main symbol keeps the painter's default type, EAN-13. The add-on is placed to its right on
// the same top, and both are drawn on one bitmap that zxing reads as a single EAN-13 with add-on.
std::string ReadWithAddOn(TBarcodeType addOnType, const std::string& addOnText, std::string* addOnShown) {
    TVekBarcode main;
    main.SetText("5901234123457");
    main.SetModul(kModule);
    main.SetHeight(kHeight);
    main.SetLeft(kQuiet);
    main.SetTop(kQuiet);
    const int mainWidth = main.Width();

    TVekBarcode addOn;
    addOn.SetTyp(addOnType);
    addOn.SetText(addOnText);
    addOn.SetModul(kModule);
    addOn.SetHeight(kHeight);
    addOn.SetLeft(kQuiet + mainWidth + kGap);
    addOn.SetTop(kQuiet);
    // Width prepares the add-on text, so Text read after it is the padded form (7 becomes 07, 1
    // becomes 00001).
    const int addOnWidth = addOn.Width();
    *addOnShown = addOn.Text();

    platform::canvas::TBitmap bitmap(mainWidth + kGap + addOnWidth + 2 * kQuiet, kHeight + 1 + 2 * kQuiet);
    main.DrawBarcode(bitmap.Canvas());
    addOn.DrawBarcode(bitmap.Canvas());
    const auto decoded = fbarcode::testing::DecodeWithZxing(fbarcode::testing::GreyWithQuietZone(bitmap),
                                                            "EAN-13", false, true);
    // A failed read returns a text no case expects, so the comparison shows it.
    return decoded ? decoded->Text : "(not read)";
}

TEST(AddOnDecode, ZxingReadsOurAddOnsBesideAnEan13) {
    struct Case {
        TBarcodeType type;
        const char* text;
        const char* shown;
    } cases[] = {
        {bcCodeUPC_Supp2, "12", "12"},       {bcCodeUPC_Supp2, "7", "07"},
        {bcCodeUPC_Supp2, "99", "99"},       {bcCodeUPC_Supp5, "52495", "52495"},
        {bcCodeUPC_Supp5, "90000", "90000"}, {bcCodeUPC_Supp5, "1", "00001"},
    };
    for (const auto& c : cases) {
        std::string shown;
        const std::string read = ReadWithAddOn(c.type, c.text, &shown);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(read, std::string("5901234123457 ") + c.shown) << c.text;
    }
}

} // namespace
