#include "core/Exception.h"
#include "fbarcode/Barcode.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace fbarcode;
using platform::canvas::TBitmap;
using platform::canvas::TColor;

constexpr TColor kBackground = 0x0000FF; // red, where nothing is drawn
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;

TBitmap Canvas(int width, int height) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(kBackground);
    bitmap.Canvas().FillRect({0, 0, width, height});
    return bitmap;
}

// An EAN-13 of module 2: guard bars of 2 pixels at each end, 190 pixels wide.
TVekBarcode Ean13(int left, int top, double angle) {
    TVekBarcode painter;
    painter.SetText("5901234123457");
    painter.SetModul(2);
    painter.SetHeight(30);
    painter.SetLeft(left);
    painter.SetTop(top);
    painter.SetAngle(angle);
    return painter;
}

// The font the shown texts are written in: 12 pixels, black.
platform::canvas::TFont TextFont() {
    platform::canvas::TFont font;
    font.SetName("Liberation Sans");
    font.SetHeight(-12);
    font.SetColor(kBlack);
    return font;
}

TEST(BarcodeDrawing, UnturnedSymbolCoversExactlyItsBox) {
    TVekBarcode painter = Ean13(5, 4, 0);
    ASSERT_EQ(painter.Width(), 190);
    TBitmap bitmap = Canvas(220, 50);
    painter.DrawBarcode(bitmap.Canvas());
    struct Probe {
        int x, y;
        TColor color;
    } probes[] = {
        {4, 10, kBackground},   {5, 10, kBlack},
        {6, 10, kBlack},        {7, 10, kWhite}, // left guard
        {5, 3, kBackground},    {5, 4, kBlack},
        {5, 34, kBlack},        {5, 35, kBackground}, // top to top + height
        {193, 20, kBlack},      {194, 20, kBlack},
        {195, 20, kBackground}, {9, 20, kBlack}, // right guard
    };
    for (const auto& p : probes)
        EXPECT_EQ(bitmap.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
    EXPECT_EQ(painter.MatrixWidth, 0);
    EXPECT_EQ(painter.MatrixHeight, 0);
}

TEST(BarcodeDrawing, QuarterTurnRunsTheBarsHorizontally) {
    TVekBarcode painter = Ean13(0, 0, 90);
    TBitmap bitmap = Canvas(40, 200);
    painter.DrawBarcode(bitmap.Canvas());
    // the first element (2 pixels) ends up at the bottom, rows 189 and 190
    EXPECT_EQ(bitmap.Pixel(10, 190), kBlack);
    EXPECT_EQ(bitmap.Pixel(10, 189), kBlack);
    EXPECT_EQ(bitmap.Pixel(10, 188), kWhite);
    EXPECT_EQ(bitmap.Pixel(10, 191), kBackground);
    EXPECT_EQ(bitmap.Pixel(0, 190), kBlack);
    EXPECT_EQ(bitmap.Pixel(30, 190), kBlack);
    EXPECT_EQ(bitmap.Pixel(31, 190), kBackground);
    // the last element at the top
    EXPECT_EQ(bitmap.Pixel(10, 1), kBlack);
}

TEST(BarcodeDrawing, AnyAngleKeepsTheTurnedSymbolBelowAndRightOfLeftTop) {
    for (const double angle : {30.0, 135.0, 200.0, 300.0}) {
        TVekBarcode painter = Ean13(50, 60, angle);
        TBitmap bitmap = Canvas(400, 400);
        painter.DrawBarcode(bitmap.Canvas());
        int minX = 400, minY = 400, drawn = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (bitmap.Pixel(x, y) != kBackground) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    ++drawn;
                }
        EXPECT_GT(drawn, 190 * 30 / 2) << angle;
        EXPECT_NEAR(minX, 50, 1) << angle;
        EXPECT_NEAR(minY, 60, 1) << angle;
    }
}

TEST(BarcodeDrawing, ColoursOfBarsAndSpaces) {
    TVekBarcode painter = Ean13(0, 0, 0);
    painter.Color = 0x00FF00;
    painter.ColorBar = 0xFF0000;
    TBitmap bitmap = Canvas(200, 40);
    painter.DrawBarcode(bitmap.Canvas());
    EXPECT_EQ(bitmap.Pixel(0, 5), 0xFF0000u);
    EXPECT_EQ(bitmap.Pixel(2, 5), 0x00FF00u);
}

TEST(BarcodeDrawing, ShortBarsStandOnTheBottom) {
    TVekBarcode painter;
    painter.SetTyp(bcCodePostNet);
    painter.SetText("1");
    painter.SetHeight(20);
    TBitmap bitmap = Canvas(60, 30);
    painter.DrawBarcode(bitmap.Canvas());
    // frame bar at 0, then the short bars of 1 (00011): bar class 0, space class 1
    EXPECT_EQ(bitmap.Pixel(0, 0), kBlack);
    EXPECT_EQ(bitmap.Pixel(0, 20), kBlack);
    EXPECT_EQ(bitmap.Pixel(3, 20), kBlack); // short bar: 20 x 2 div 5 = 8 high
    EXPECT_EQ(bitmap.Pixel(3, 12), kBlack);
    EXPECT_EQ(bitmap.Pixel(3, 11), kBackground); // nothing is painted above it
}

TEST(BarcodeDrawing, TextAtTheBottomCentreStandsOnAWhiteBox) {
    TVekBarcode painter = Ean13(0, 0, 0);
    painter.SetShowText(bcoCode);
    painter.SetShowTextPosition(stpBottomCenter);
    const platform::canvas::TFont font = TextFont();
    painter.SetShowTextFont(font);
    TBitmap bitmap = Canvas(200, 40);
    painter.DrawBarcode(bitmap.Canvas());
    bitmap.Canvas().SetFont(font);
    const int textWidth = bitmap.Canvas().TextWidth("5901234123457");
    ASSERT_GT(textWidth, 20);
    const int x = (190 - textWidth) / 2;
    // the bottom row of the symbol lies in the descent of the digits: white
    for (int i = 0; i < textWidth; ++i)
        EXPECT_EQ(bitmap.Pixel(x + i, 30), kWhite) << x + i;
    // outside the box the bars go on down to the bottom row
    EXPECT_EQ(bitmap.Pixel(0, 30), kBlack);
}

TEST(BarcodeDrawing, InterleavedTwoOfFiveShowsTheDigitsItCarries) {
    // An odd count of digits is carried behind a leading "0": the symbol
    // and the text under it are those of "012345", Text stays as given.
    const auto draw = [](const std::string& text, std::string& kept) {
        TVekBarcode painter;
        painter.SetTyp(bcCode_2_5_interleaved);
        painter.SetText(text);
        painter.SetModul(2);
        painter.SetHeight(40);
        painter.SetShowText(bcoCode);
        painter.SetShowTextPosition(stpBottomCenter);
        painter.SetShowTextFont(TextFont());
        TBitmap bitmap = Canvas(200, 50);
        painter.DrawBarcode(bitmap.Canvas());
        kept = painter.Text();
        return bitmap;
    };
    std::string odd, even;
    const TBitmap carried = draw("12345", odd);
    const TBitmap padded = draw("012345", even);
    EXPECT_EQ(odd, "12345");
    EXPECT_EQ(even, "012345");
    int differing = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            differing += carried.Pixel(x, y) != padded.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST(BarcodeDrawing, CanvasGetsItsFontPenAndBrushBack) {
    TVekBarcode painter = Ean13(0, 0, 0);
    painter.SetShowText(bcoBoth);
    TBitmap bitmap = Canvas(200, 40);
    auto& canvas = bitmap.Canvas();
    canvas.Font().SetName("Liberation Mono");
    canvas.Pen().SetColor(0x00FFFF);
    canvas.Pen().SetWidth(3);
    canvas.Brush().SetColor(0xFF00FF);
    painter.DrawBarcode(canvas);
    EXPECT_EQ(canvas.Font().Name(), "Liberation Mono");
    EXPECT_EQ(canvas.Pen().Color(), 0x00FFFFu);
    EXPECT_EQ(canvas.Pen().Width(), 3);
    EXPECT_EQ(canvas.Brush().Color(), 0xFF00FFu);
}

TEST(BarcodeDrawing, FailuresEndTheCallBeforeAnythingIsDrawn) {
    TVekBarcode painter;
    painter.SetTyp(static_cast<TBarcodeType>(kBarcodeTypeCount));
    TBitmap bitmap = Canvas(20, 20);
    try {
        painter.DrawBarcode(bitmap.Canvas());
        FAIL() << "no failure";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "TVekBarcode: wrong BarcodeType");
    }
    EXPECT_EQ(bitmap.Pixel(0, 0), kBackground);
}

TEST(BarcodeDrawing, TwoDimensionalSymbolsThatDoNotFitDrawNothing) {
    // No encoder makes a symbol of a text that fits no format: the width
    // reads 0, nothing is drawn, Height and the matrix size stay. The IEC
    // 16022 encoder says so with its two fixed texts at every build.
    const struct {
        TBarcodeType type;
        std::size_t length;
        std::size_t messages;
    } cases[] = {{bcMatrixIEC16022NotDef, 3200, 4},
                 {bcMatrixIEC16022Ascii, 1600, 4},
                 {bcMatrixIEC16022Binary, 4000, 4},
                 {bcMatrixECC200Ascii, 4000, 0},
                 {bcPDF417Symbol, 5421, 0}};
    for (const auto& c : cases) {
        TVekBarcode painter;
        std::vector<std::string> messages;
        painter.OnMessage = [&](const std::string& message) { messages.push_back(message); };
        painter.SetTyp(c.type);
        painter.SetText(std::string(c.length, 'x'));
        painter.SetHeight(17);
        painter.MatrixWidth = 3;
        EXPECT_EQ(painter.Width(), 0) << int(c.type);
        EXPECT_EQ(painter.Height(), 17);
        TBitmap bitmap = Canvas(20, 20);
        EXPECT_NO_THROW(painter.DrawBarcode(bitmap.Canvas())) << int(c.type);
        EXPECT_EQ(bitmap.Pixel(0, 0), kBackground);
        EXPECT_EQ(bitmap.Pixel(10, 10), kBackground);
        EXPECT_EQ(painter.MatrixWidth, 3);
        EXPECT_EQ(painter.MatrixHeight, 0);
        EXPECT_EQ(messages.size(), c.messages) << int(c.type);
        for (std::size_t i = 1; i < messages.size(); i += 2)
            EXPECT_EQ(messages[i], "throw new DataMatrixException(\"Error creating DataMatrix\")");
    }
}

} // namespace
