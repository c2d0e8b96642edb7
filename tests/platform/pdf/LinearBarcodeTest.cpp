// The PDF document's linear barcodes: bars from the encoder it was given, in
// the fill colour, turned within their box by the text's rotation suffix.
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform::pdf;
using pdfreaders::TempFolder;

namespace {

// The dark pixels of the first page rendered in grey at one pixel a point.
struct DarkArea {
    int Left = 1 << 30, Top = 1 << 30, Right = 0, Bottom = 0;
};

DarkArea RenderDarkArea(const std::string& file) {
    pdfreaders::RunTool({"pdftoppm", "-gray", "-r", "72", "-singlefile", file, file});
    const pdfreaders::Netpbm page = pdfreaders::ReadNetpbm(file + ".pgm");
    DarkArea area;
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x)
            if (page.At(x, y) < 128) {
                area.Left = std::min(area.Left, x);
                area.Top = std::min(area.Top, y);
                area.Right = std::max(area.Right, x + 1);
                area.Bottom = std::max(area.Bottom, y + 1);
            }
    return area;
}

// One bar over the symbol's first tenth, the whole height; nothing for "X".
std::vector<LinearBar> FirstTenth(std::string_view text, LinearBarcodeKind) {
    if (text == "X")
        return {};
    return {{0, 0.1, 0, 1}};
}

} // namespace

TEST(LinearBarcode, TheRotationSuffixTurnsTheSymbolWithinItsBox) {
    // The box (100, 100) to (300, 200); where the symbol's first tenth lands.
    const struct {
        const char* Suffix;
        DarkArea Expected;
    } cases[] = {
        {"", {100, 100, 120, 200}},    // unturned: the left edge
        {"/RA", {100, 190, 300, 200}}, // counter-clockwise: the bottom edge
        {"/RU", {280, 100, 300, 200}}, // upside down: the right edge
        {"/RC", {100, 100, 300, 110}}, // clockwise: the top edge
        {"/RZ", {100, 100, 120, 200}}, // no rotation: encoded as it stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Suffix);
        TempFolder folder;
        auto pdf = CreatePdfDocument();
        pdf->SetOrigin(Origin::TopLeft);
        pdf->SetPageSize(400, 300);
        pdf->SetFillColourCmyk(0, 0, 0, 1);
        std::string seen;
        pdf->SetLinearBarcodeEncoder([&](std::string_view text, LinearBarcodeKind kind) {
            seen = text;
            return FirstTenth(text, kind);
        });
        EXPECT_TRUE(pdf->DrawLinearBarcode(std::string("12") + c.Suffix, LinearBarcodeKind::Code39, 0, 100,
                                           100, 200, 100));
        EXPECT_EQ(seen, std::string(c.Suffix) == "/RZ" ? "12/RZ" : "12");
        const auto file = folder / "bars.pdf";
        pdf->SaveToFile(file);
        const auto area = RenderDarkArea(file);
        EXPECT_NEAR(area.Left, c.Expected.Left, 1);
        EXPECT_NEAR(area.Top, c.Expected.Top, 1);
        EXPECT_NEAR(area.Right, c.Expected.Right, 1);
        EXPECT_NEAR(area.Bottom, c.Expected.Bottom, 1);
    }
}

TEST(LinearBarcode, NothingIsDrawnWithoutEncoderOrForATextThatDoesNotSuit) {
    TempFolder folder;
    auto pdf = CreatePdfDocument();
    pdf->SetOrigin(Origin::TopLeft);
    EXPECT_FALSE(pdf->DrawLinearBarcode("12", LinearBarcodeKind::Ean13, 0, 10, 10, 100, 50));
    pdf->SetLinearBarcodeEncoder(FirstTenth);
    EXPECT_FALSE(pdf->DrawLinearBarcode("X", LinearBarcodeKind::Ean13, 0, 10, 10, 100, 50));
    const auto file = folder / "none.pdf";
    pdf->SaveToFile(file);
    EXPECT_EQ(RenderDarkArea(file).Right, 0);
}
