/*
 * Checks the platform canvas by drawing on fresh white bitmaps and reading back single pixels or
 * the ink bounding box from Ink. It covers which edges rectangles and lines leave out, how hatches
 * align, text placement and measuring, stretching, world transforms, metafile playback, pixel
 * formats and coordinates at the ends of the int range. The expectations depend on exact pixel
 * positions, so each one is traced from the coordinates passed in.
 */
#include "core/Exception.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/TextMeasure.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace pc = platform::canvas;

namespace {

// The box starts inverted so that the first inked pixel sets all four sides; Right stays -1 only
// when nothing was inked, and Empty relies on that.
struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
};

// The bounding box of every pixel that is not white.
Box Ink(const pc::TBitmap& bitmap) {
    Box box;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != pc::clWhite) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x);
                box.Bottom = std::max(box.Bottom, y);
            }
    return box;
}

// The calls here pass negative heights; MeasuringFollowsTheFont shows that SetSize(12) gives -16,
// so a negative height is a size in pixels.
pc::TFont Arial(int height) {
    pc::TFont font;
    font.SetName("Arial");
    font.SetHeight(height);
    font.SetColor(pc::clBlack);
    return font;
}

TEST(Canvas, NewBitmapIsWhiteAndColoursResolve) {
    pc::TBitmap bitmap(4, 3);
    EXPECT_EQ(bitmap.Pixel(3, 2), pc::clWhite);
    // clBtnFace resolves to 240, 240, 240, a plain RGB value passes through unchanged, and system
    // colour 200 is expected to resolve to black.
    EXPECT_EQ(pc::ColorToRGB(pc::clBtnFace), pc::RGB(240, 240, 240));
    EXPECT_EQ(pc::ColorToRGB(0x123456), 0x123456u);
    EXPECT_EQ(pc::ColorToRGB(pc::clSystemColor | 200), pc::clBlack);
}

TEST(Canvas, RectangleLeavesOutRightAndBottomEdge) {
    pc::TBitmap bitmap(30, 30);
    auto& c = bitmap.Canvas();
    c.Brush().SetColor(pc::clRed);
    // The rectangle spans 10 to 19 on each axis: the black pen outline sits on columns and rows 10
    // and 19, the red brush fills the inside, and 20 is left out.
    c.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(bitmap.Pixel(10, 10), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(19, 19), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(19, 10), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(15, 15), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(11, 11), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(20, 15), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(15, 20), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(9, 9), pc::clWhite);

    c.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    c.Brush().SetColor(pc::clBlue);
    // FillRect draws no outline and also leaves out its right and bottom edge, so 0 to 4 turn
    // blue.
    c.FillRect({0, 0, 5, 5});
    EXPECT_EQ(bitmap.Pixel(4, 4), pc::clBlue);
    EXPECT_EQ(bitmap.Pixel(5, 4), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(4, 5), pc::clWhite);
}

TEST(Canvas, LineToLeavesOutItsEndPoint) {
    pc::TBitmap bitmap(20, 20);
    auto& c = bitmap.Canvas();
    c.MoveTo(2, 5);
    // The line covers x 2 to 11, and the pen ends on the undrawn end point 12, 5.
    c.LineTo(12, 5);
    EXPECT_EQ(bitmap.Pixel(2, 5), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(11, 5), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(12, 5), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(5, 4), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(5, 6), pc::clWhite);
    EXPECT_EQ(c.PenPos(), (pc::TPoint{12, 5}));
}

TEST(Canvas, HatchesRepeatEveryEightDevicePixels) {
    struct Case {
        pc::TBrushStyle Style;
        int Count; // hatch pixels in one 8 x 8 cell
    } cases[] = {{pc::TBrushStyle::bsHorizontal, 8}, {pc::TBrushStyle::bsVertical, 8},
                 {pc::TBrushStyle::bsFDiagonal, 8},  {pc::TBrushStyle::bsBDiagonal, 8},
                 {pc::TBrushStyle::bsCross, 15},     {pc::TBrushStyle::bsDiagCross, 16}};
    // One line in an 8 x 8 cell is 8 pixels; a cross is 8 + 8 less the one shared pixel, 15; the
    // diagonal cross counts 16, so its two diagonals share no pixel there.
    for (const Case& k : cases) {
        pc::TBitmap bitmap(40, 40);
        auto& c = bitmap.Canvas();
        c.Pen().SetStyle(pc::TPenStyle::psClear);
        c.Brush().SetColor(pc::clGreen);
        c.Brush().SetStyle(k.Style);
        // The rectangle starts at 3, 5, off the 8-pixel grid, so pixels that match 8 columns and
        // 16 rows apart show that the pattern is anchored to the bitmap and not to the rectangle.
        c.FillRect({3, 5, 40, 40});
        int count = 0;
        for (int y = 8; y < 16; ++y)
            for (int x = 8; x < 16; ++x) {
                const auto p = bitmap.Pixel(x, y);
                // Only the brush colour and the white ground may appear, so a blended or outline
                // pixel stops the case.
                ASSERT_TRUE(p == pc::clGreen || p == pc::clWhite);
                count += p == pc::clGreen;
                // The same pattern one cell further on, aligned to the bitmap.
                EXPECT_EQ(bitmap.Pixel(x + 8, y + 16), p);
            }
        EXPECT_EQ(count, k.Count) << static_cast<int>(k.Style);
        // The brush covers nothing outside the rectangle.
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(bitmap.Pixel(x, 4), pc::clWhite);
    }
}

TEST(Canvas, ClearBrushAndXorPen) {
    pc::TBitmap bitmap(20, 20);
    auto& c = bitmap.Canvas();
    c.Brush().SetStyle(pc::TBrushStyle::bsClear);
    // With a clear brush only the outline is drawn, and the inside keeps the white beneath.
    c.Rectangle(2, 2, 12, 12);
    EXPECT_EQ(bitmap.Pixel(6, 6), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(2, 6), pc::clBlack);

    c.Pen().SetMode(pc::TPenMode::pmXor);
    c.Pen().SetColor(pc::clWhite);
    c.MoveTo(0, 15);
    // A white xor pen over white gives 0xFFFFFF xor 0xFFFFFF = 0, which is black; drawing the same
    // line again restores white.
    c.LineTo(20, 15);
    EXPECT_EQ(bitmap.Pixel(5, 15), pc::clBlack);
    c.MoveTo(0, 15);
    c.LineTo(20, 15);
    EXPECT_EQ(bitmap.Pixel(5, 15), pc::clWhite);
}

TEST(Canvas, TextLiesInsideItsMeasuredCell) {
    pc::TBitmap bitmap(200, 100);
    auto& c = bitmap.Canvas();
    c.SetFont(Arial(-40));
    c.Brush().SetStyle(pc::TBrushStyle::bsClear);
    // The extent is measured before drawing and must bound the ink, whose cell's top-left corner
    // is the TextOut point 20, 30.
    const pc::TSize extent = c.TextExtent("HW");
    EXPECT_GT(extent.Cx, 40);
    EXPECT_GE(extent.Cy, 40);
    c.TextOut(20, 30, "HW");
    const Box ink = Ink(bitmap);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 20 + extent.Cx);
    EXPECT_GE(ink.Top, 30);
    EXPECT_LE(ink.Bottom, 30 + extent.Cy);
    // Capitals stand on the baseline and reach most of the em height.
    const pc::TTextMetric m = c.TextMetrics();
    // The capitals' lowest row should lie one above top + Ascent, within a pixel.
    EXPECT_NEAR(ink.Bottom, 30 + m.Ascent - 1, 1);
    EXPECT_GT(ink.Bottom - ink.Top, 25);
    // The middle of the H's left stem is solid black.
    EXPECT_EQ(bitmap.Pixel(ink.Left + 1, (ink.Top + ink.Bottom) / 2), pc::clBlack);
}

TEST(Canvas, SolidBrushPaintsTheTextCell) {
    pc::TBitmap bitmap(100, 60);
    auto& c = bitmap.Canvas();
    c.SetFont(Arial(-20));
    c.Brush().SetColor(pc::clYellow);
    // "._" puts no ink in the top row, so the cell's top corners show only the yellow the solid
    // brush paints, and the cell ends exactly at the extent.
    const pc::TSize extent = c.TextExtent("._");
    c.TextOut(10, 10, "._");
    EXPECT_EQ(bitmap.Pixel(10, 10), pc::clYellow);
    EXPECT_EQ(bitmap.Pixel(10 + extent.Cx - 1, 10), pc::clYellow);
    EXPECT_EQ(bitmap.Pixel(10 + extent.Cx, 10), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(10, 10 + extent.Cy), pc::clWhite);
}

TEST(Canvas, EscapementTurnsTextCounterClockwise) {
    pc::TBitmap bitmap(100, 200);
    auto& c = bitmap.Canvas();
    pc::TFont font = Arial(-30);
    // 900 counts tenths of a degree, a quarter turn; the cell's width now runs upward and its
    // height across, which is why the checks below swap Cx and Cy.
    font.SetEscapement(900);
    font.SetOrientation(900);
    c.SetFont(font);
    c.Brush().SetStyle(pc::TBrushStyle::bsClear);
    const pc::TSize extent = c.TextExtent("WWW");
    c.TextOut(20, 180, "WWW");
    const Box ink = Ink(bitmap);
    ASSERT_FALSE(ink.Empty());
    // Turned a quarter: it runs upward from (20, 180) and lies right of x 20.
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 20 + extent.Cy);
    EXPECT_LE(ink.Bottom, 180);
    EXPECT_GE(ink.Top, 180 - extent.Cx - 1);
    // The ink must reach nearly the whole text width upward, within 6 pixels.
    EXPECT_GT(ink.Bottom - ink.Top, extent.Cx - 6);
}

TEST(Canvas, MeasuringFollowsTheFont) {
    const pc::TFont font = Arial(-32);
    const int one = pc::TextExtent(font, "W").Cx;
    // Widths add up per character, within 2 pixels of rounding.
    EXPECT_NEAR(pc::TextExtent(font, "WWWW").Cx, 4 * one, 2);
    EXPECT_EQ(pc::TextExtent(font, "").Cx, 0);
    EXPECT_EQ(pc::TextExtent(font, "").Cy, pc::TextExtent(font, "W").Cy);
    pc::TFont wide = font;
    // Setting the width to twice the average character width roughly doubles the advances, within
    // 3 pixels.
    wide.SetWidth(2 * pc::GetTextMetrics(font).AveCharWidth);
    EXPECT_NEAR(pc::TextExtent(wide, "WWWW").Cx, 2 * pc::TextExtent(font, "WWWW").Cx, 3);
    pc::TFont big = font;
    big.SetHeight(-64);
    EXPECT_NEAR(pc::TextExtent(big, "abc").Cx, 2 * pc::TextExtent(font, "abc").Cx, 2);
    // Points at 96 pixels per inch.
    pc::TFont sized;
    sized.SetSize(12);
    // 12 points at 96 pixels per inch is 12 x 96 / 72 = 16 pixels, stored negative.
    EXPECT_EQ(sized.Height(), -16);
    EXPECT_EQ(sized.Size(), 12);
    // Liberation Mono stands in for Courier New with the same advances.
    pc::TFont mono = Arial(-20);
    mono.SetName("Courier New");
    // Five narrow and five wide letters measure the same only in a fixed-pitch face.
    EXPECT_EQ(pc::TextExtent(mono, "iiiii").Cx, pc::TextExtent(mono, "MMMMM").Cx);
}

TEST(Canvas, DrawsPicturesStretched) {
    pc::TBitmap picture(2, 2);
    picture.SetPixel(0, 0, pc::clRed);
    picture.SetPixel(1, 0, pc::clLime);
    picture.SetPixel(0, 1, pc::clBlue);
    picture.SetPixel(1, 1, pc::clBlack);
    pc::TBitmap bitmap(40, 40);
    // Each source pixel becomes a 10 x 10 block: red covers 10 to 19 on both axes, lime covers 20
    // to 29 across, and 30 stays white.
    bitmap.Canvas().StretchDraw({10, 10, 30, 30}, picture);
    EXPECT_EQ(bitmap.Pixel(10, 10), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(19, 19), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(20, 10), pc::clLime);
    EXPECT_EQ(bitmap.Pixel(10, 29), pc::clBlue);
    EXPECT_EQ(bitmap.Pixel(29, 29), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(30, 30), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(9, 9), pc::clWhite);
    // Draw copies at the picture's own size, so lime lands at 1, 0.
    bitmap.Canvas().Draw(0, 0, picture);
    EXPECT_EQ(bitmap.Pixel(1, 0), pc::clLime);
}

TEST(Canvas, AMeasuringCanvasMeasuresTextAndPicturesButDrawsNeither) {
    pc::TBitmap picture(2, 2);
    picture.SetPixel(0, 0, pc::clRed);
    pc::TBitmap painted(200, 60);
    pc::TBitmap measured(200, 60);
    // MeasureOnly is set before the loop so that both canvases receive identical calls; only the
    // measured one may leave its bitmap white.
    measured.Canvas().MeasureOnly();
    for (pc::TBitmap* bitmap : {&painted, &measured}) {
        auto& c = bitmap->Canvas();
        c.Font().SetName("Arial");
        c.Font().SetHeight(-20);
        c.Brush().SetColor(pc::clYellow);
        c.TextOut(10, 10, "Measured");
        c.StretchDraw({150, 10, 190, 50}, picture);
    }
    EXPECT_FALSE(Ink(painted).Empty());
    EXPECT_TRUE(Ink(measured).Empty());
    // The pen moves on by the text's width and measuring answers alike.
    EXPECT_EQ(measured.Canvas().PenPos().X, painted.Canvas().PenPos().X);
    EXPECT_GT(measured.Canvas().PenPos().X, 10);
    EXPECT_EQ(measured.Canvas().TextWidth("Measured"), painted.Canvas().TextWidth("Measured"));
}

TEST(Canvas, WorldTransformAndMetafilePlayback) {
    pc::TBitmap bitmap(40, 40);
    auto& c = bitmap.Canvas();
    c.Brush().SetColor(pc::clRed);
    // With both axes scaled by 2 and a move of 10 to the right, the 5 x 5 fill covers x 10 to 19
    // and y 0 to 9, as the checks below read.
    c.SetWorldTransform({2, 0, 0, 2, 10, 0});
    c.FillRect({0, 0, 5, 5});
    EXPECT_EQ(bitmap.Pixel(10, 0), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(19, 9), pc::clRed);
    EXPECT_EQ(bitmap.Pixel(20, 9), pc::clWhite);
    c.ModifyWorldTransform({}, pc::TWorldTransformMode::Identity);

    pc::TMetafile metafile(10, 10);
    {
        // The braces end the recorder before the metafile is drawn.
        pc::TMetafileCanvas recorder(metafile);
        recorder.Brush().SetColor(pc::clBlue);
        recorder.FillRect({0, 0, 5, 10});
    }
    pc::TBitmap target(40, 40);
    // Stretched four times, the left half 0 to 4 of the 10-wide recording covers columns 0 to 19;
    // column 21 lies in the uncovered right half.
    target.Canvas().StretchDraw({0, 0, 40, 40}, metafile);
    EXPECT_EQ(target.Pixel(0, 0), pc::clBlue);
    EXPECT_EQ(target.Pixel(19, 39), pc::clBlue);
    EXPECT_EQ(target.Pixel(21, 20), pc::clWhite);
}

TEST(Canvas, OneBitBitmapsAreBlackAndWhite) {
    pc::TBitmap bitmap(10, 10);
    bitmap.SetPixel(1, 1, pc::RGB(30, 30, 30));
    bitmap.SetPixel(2, 2, pc::RGB(220, 220, 220));
    // Converting to one bit turns the dark grey black and the light grey white; red set afterwards
    // also reads black.
    bitmap.SetPixelFormat(pc::TPixelFormat::pf1bit);
    EXPECT_EQ(bitmap.Pixel(1, 1), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(2, 2), pc::clWhite);
    bitmap.SetPixel(3, 3, pc::clRed);
    EXPECT_EQ(bitmap.Pixel(3, 3), pc::clBlack);
    // An oversized bitmap is refused with core::Exception.
    EXPECT_THROW(pc::TBitmap huge(100000, 100000), core::Exception);
}

// A 32-bit bitmap keeps coverage: what it is drawn over shows through its
// uncovered pixels, it keeps them when copied or resized, and leaving 32
// bits puts it over white.
TEST(Canvas, ThirtyTwoBitBitmapsShowWhatLiesBeneathTheirUncoveredPixels) {
    pc::TBitmap picture(4, 2, pc::TPixelFormat::pf32bit);
    EXPECT_EQ(picture.Pixel(3, 1), pc::clWhite);
    // A fresh 32-bit pixel is stored as 0xFFFFFFFF, white and covered; writing 0 below marks pixel
    // 3, 1 as uncovered.
    EXPECT_EQ(picture.ScanLine(1)[3], 0xFFFFFFFFu);
    picture.SetPixel(0, 0, pc::clBlue);
    picture.ScanLine(1)[3] = 0;
    // PixelsChanged follows the direct ScanLine write, before the bitmap is read or drawn.
    picture.PixelsChanged();
    // An uncovered pixel still reads white on its own.
    EXPECT_EQ(picture.Pixel(3, 1), pc::clWhite);
    const auto overRed = [](const pc::TBitmap& drawn) {
        pc::TBitmap page(8, 4);
        page.Canvas().Brush().SetColor(pc::clRed);
        page.Canvas().FillRect({0, 0, 8, 4});
        page.Canvas().StretchDraw({0, 0, 8, 4}, drawn);
        return page;
    };
    // Stretched to 8 x 4, each source pixel fills 2 x 2: source 0, 0 gives the blue at 1, 1;
    // covered white 2, 1 gives the white at 5, 3; uncovered 3, 1 lets the red show at 6 to 7
    // across and 2 to 3 down.
    const pc::TBitmap page = overRed(picture);
    EXPECT_EQ(page.Pixel(1, 1), pc::clBlue);
    EXPECT_EQ(page.Pixel(5, 3), pc::clWhite);
    EXPECT_EQ(page.Pixel(7, 3), pc::clRed);
    EXPECT_EQ(page.Pixel(6, 2), pc::clRed);

    pc::TBitmap copy(picture);
    EXPECT_EQ(overRed(copy).Pixel(7, 3), pc::clRed);
    // Growing keeps the uncovered word at 3, 1, and the new pixel 4, 2 starts as covered white.
    copy.SetSize(5, 3);
    EXPECT_EQ(copy.ScanLine(1)[3], 0u);
    EXPECT_EQ(copy.ScanLine(2)[4], 0xFFFFFFFFu);

    // Leaving 32 bits puts uncovered pixels over white, so the red page no longer shows through,
    // while covered blue stays.
    picture.SetPixelFormat(pc::TPixelFormat::pf24bit);
    EXPECT_EQ(overRed(picture).Pixel(7, 3), pc::clWhite);
    EXPECT_EQ(overRed(picture).Pixel(1, 1), pc::clBlue);
}

} // namespace

// Coordinates at the ends of the int range are computed wide: nothing
// overflows (the sanitizer build checks), and what lies on the bitmap is
// still drawn.
TEST(Canvas, CoordinatesAtTheEndsOfTheIntRangeNeverOverflow) {
    constexpr int lo = INT_MIN, hi = INT_MAX;
    // INT_MAX minus INT_MIN exceeds int, so the width is held at INT_MAX; the reversed rectangle's
    // height is held at INT_MIN.
    EXPECT_EQ((pc::TRect{lo, lo, hi, hi}.Width()), hi);
    EXPECT_EQ((pc::TRect{hi, hi, lo, lo}.Height()), lo);
    EXPECT_EQ((pc::TRect{-5, 0, 5, 0}.Width()), 10);

    pc::TBitmap bitmap(20, 20);
    auto& c = bitmap.Canvas();
    c.Brush().SetColor(pc::clRed);
    // Only the part that lies on the 20 x 20 bitmap is painted, and that part covers the middle
    // pixel.
    c.Rectangle(lo, lo, hi, hi);
    EXPECT_EQ(bitmap.Pixel(10, 10), pc::clRed);
    c.Brush().SetColor(pc::clBlue);
    c.FillRect({lo, lo, hi, hi});
    EXPECT_EQ(bitmap.Pixel(10, 10), pc::clBlue);
    c.FrameRect({lo, lo, hi, hi});
    c.FrameRect({hi, hi, lo, lo});
    // These calls check only that nothing overflows; no pixels are read after them.
    c.Ellipse(lo, lo, hi, hi);
    c.Arc(lo, lo, hi, hi, hi, lo, lo, hi);
    c.RoundRect(lo, lo, hi, hi, hi, hi);
    pc::TBitmap small(3, 3);
    c.Draw(hi - 1, hi - 1, small);
    c.Draw(lo, lo, small);
    c.StretchDraw({lo, lo, hi, hi}, small);
    c.TextOut(hi - 1, 0, "testo");
    // The text starts one short of INT_MAX and its width would pass it, so the pen position stops
    // at INT_MAX.
    EXPECT_EQ(c.PenPos().X, hi);
    c.TextOut(lo, lo, "testo");
}
