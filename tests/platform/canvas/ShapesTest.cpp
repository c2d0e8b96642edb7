/*
 * Checks canvas shapes, pen styles and widths, pen raster modes, and text under a world transform,
 * a clip and an underline. Each check draws on a fresh white bitmap and then reads single pixels
 * or counts a colour. It also checks how a metafile recording plays back a combining pen mode.
 */
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Metafile.h"

#include <gtest/gtest.h>

#include <array>

namespace pc = platform::canvas;

namespace {

// Counts the pixels of exactly one colour over the whole bitmap.
int CountColour(const pc::TBitmap& bitmap, pc::TColor colour) {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            n += bitmap.Pixel(x, y) == colour;
    return n;
}

TEST(CanvasShapes, EllipseRoundRectAndPolygonStayInTheirBox) {
    pc::TBitmap bitmap(60, 60);
    auto& c = bitmap.Canvas();
    c.Brush().SetColor(pc::clRed);
    // The box's right and bottom, 41 and 31, are left out: the outline ends on column 40, and rows
    // 9 and 31 stay white.
    c.Ellipse(10, 10, 41, 31);
    EXPECT_EQ(bitmap.Pixel(25, 20), pc::clRed);   // centre filled
    EXPECT_EQ(bitmap.Pixel(10, 20), pc::clBlack); // left and right ends of the outline
    EXPECT_EQ(bitmap.Pixel(40, 20), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(11, 11), pc::clWhite); // corners of the box stay empty
    EXPECT_EQ(bitmap.Pixel(25, 31), pc::clWhite);
    for (int x = 0; x < 60; ++x) {
        EXPECT_EQ(bitmap.Pixel(x, 9), pc::clWhite);
        EXPECT_EQ(bitmap.Pixel(x, 31), pc::clWhite);
    }

    pc::TBitmap round(60, 60);
    round.Canvas().Brush().SetColor(pc::clBlue);
    // The 20 x 20 corner rounding cuts pixel 5, 5, and column 45 lies outside the box.
    round.Canvas().RoundRect(5, 5, 45, 35, 20, 20);
    EXPECT_EQ(round.Pixel(5, 5), pc::clWhite);  // the corner is cut
    EXPECT_EQ(round.Pixel(25, 5), pc::clBlack); // the straight top edge
    EXPECT_EQ(round.Pixel(5, 20), pc::clBlack);
    EXPECT_EQ(round.Pixel(25, 20), pc::clBlue);
    EXPECT_EQ(round.Pixel(45, 20), pc::clWhite);

    pc::TBitmap triangle(40, 40);
    triangle.Canvas().Pen().SetStyle(pc::TPenStyle::psClear);
    triangle.Canvas().Brush().SetColor(pc::clGreen);
    const std::array<pc::TPoint, 3> points{{{0, 0}, {20, 0}, {0, 20}}};
    triangle.Canvas().Polygon(points);
    EXPECT_EQ(triangle.Pixel(2, 2), pc::clGreen);
    EXPECT_EQ(triangle.Pixel(15, 15), pc::clWhite);
    // The triangle's legs are 20, so its area is 20 x 20 / 2 = 200, with 20 allowed for the pixels
    // along the slanted edge.
    EXPECT_NEAR(CountColour(triangle, pc::clGreen), 200, 20);
}

TEST(CanvasShapes, ArcRunsCounterClockwiseFromStartToEnd) {
    pc::TBitmap bitmap(50, 50);
    // From the ray to the right to the ray upward: the upper-right quarter.
    bitmap.Canvas().Arc(0, 0, 41, 41, 40, 20, 20, 0);
    int upperRight = 0, elsewhere = 0;
    // The region reaches one pixel past the centre lines, at x 19 and y 21, so pixels on the axes
    // count as part of the quarter.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            if (bitmap.Pixel(x, y) == pc::clBlack)
                (x >= 19 && y <= 21 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 20);
    EXPECT_EQ(elsewhere, 0);
}

TEST(CanvasShapes, PenStylesAndWidths) {
    pc::TBitmap bitmap(100, 20);
    auto& c = bitmap.Canvas();
    c.Pen().SetStyle(pc::TPenStyle::psDot);
    c.MoveTo(0, 2);
    c.LineTo(90, 2);
    // Dots of three pixels, gaps of three.
    EXPECT_EQ(bitmap.Pixel(0, 2), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(2, 2), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(4, 2), pc::clWhite);
    EXPECT_EQ(bitmap.Pixel(6, 2), pc::clBlack);
    c.Pen().SetStyle(pc::TPenStyle::psClear);
    c.MoveTo(0, 6);
    c.LineTo(90, 6);
    EXPECT_EQ(bitmap.Pixel(10, 6), pc::clWhite);
    c.Pen().SetStyle(pc::TPenStyle::psSolid);
    c.Pen().SetWidth(3);
    c.MoveTo(10, 12);
    c.LineTo(80, 12);
    // A width-3 line centred on row 12 covers rows 11 to 13.
    EXPECT_EQ(bitmap.Pixel(40, 11), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(40, 13), pc::clBlack);
    EXPECT_EQ(bitmap.Pixel(40, 15), pc::clWhite);
}

TEST(CanvasShapes, PenModesOnBitmapsAndRecordings) {
    struct Case {
        pc::TPenMode Mode;
        pc::TColor Pen, Under, Result;
    } cases[] = {
        {pc::TPenMode::pmCopy, 0x123456, 0xABCDEF, 0x123456},
        {pc::TPenMode::pmBlack, 0x123456, 0xABCDEF, 0},
        {pc::TPenMode::pmWhite, 0x123456, 0xABCDEF, 0xFFFFFF},
        {pc::TPenMode::pmNop, 0x123456, 0xABCDEF, 0xABCDEF},
        {pc::TPenMode::pmNotCopy, 0x123456, 0xABCDEF, 0xEDCBA9},
        {pc::TPenMode::pmNot, 0x123456, 0xABCDEF, 0x543210},
        {pc::TPenMode::pmXor, 0x0F0F0F, 0xFF00FF, 0xF00FF0},
        {pc::TPenMode::pmMerge, 0x0F0000, 0x00000F, 0x0F000F},
        {pc::TPenMode::pmMask, 0x0F0F00, 0x00FFFF, 0x000F00},
        {pc::TPenMode::pmNotXor, 0x0F0F0F, 0xFF00FF, 0x0FF00F},
    };
    // Worked values: NotCopy gives not 0x123456 = 0xEDCBA9; Not inverts the ground to 0x543210;
    // Xor of 0x0F0F0F with 0xFF00FF gives 0xF00FF0 and NotXor its inverse 0x0FF00F; Merge ors the
    // two colours and Mask ands them.
    for (const Case& k : cases) {
        pc::TBitmap bitmap(10, 10);
        auto& c = bitmap.Canvas();
        c.Brush().SetColor(k.Under);
        c.FillRect({0, 0, 10, 10});
        c.Pen().SetColor(k.Pen);
        c.Pen().SetMode(k.Mode);
        c.MoveTo(0, 5);
        c.LineTo(10, 5);
        EXPECT_EQ(bitmap.Pixel(3, 5), k.Result) << static_cast<int>(k.Mode);
        // Row 4 keeps the ground, so the line is one pixel high.
        EXPECT_EQ(bitmap.Pixel(3, 4), k.Under);
    }
    // A recording has nothing beneath to read: combining modes draw as copy.
    pc::TMetafile metafile(10, 10);
    {
        pc::TMetafileCanvas recorder(metafile);
        recorder.Pen().SetMode(pc::TPenMode::pmXor);
        recorder.Pen().SetColor(pc::clRed);
        recorder.MoveTo(0, 5);
        recorder.LineTo(10, 5);
    }
    pc::TBitmap target(10, 10);
    target.Canvas().Draw(0, 0, metafile);
    EXPECT_EQ(target.Pixel(3, 5), pc::clRed);
}

TEST(CanvasShapes, StretchedTextUnderAWorldTransform) {
    pc::TBitmap plain(300, 60), stretched(300, 60);
    for (pc::TBitmap* b : {&plain, &stretched}) {
        auto& c = b->Canvas();
        c.Font().SetName("Arial");
        c.Font().SetHeight(-30);
        c.Font().SetColor(pc::clBlack);
        c.Brush().SetStyle(pc::TBrushStyle::bsClear);
    }
    // The transform doubles x only, so the rightmost ink should fall near twice the plain one,
    // within 4 pixels.
    stretched.Canvas().SetWorldTransform({2, 0, 0, 1, 0, 0});
    plain.Canvas().TextOut(0, 0, "IIII");
    stretched.Canvas().TextOut(0, 0, "IIII");
    auto right = [](const pc::TBitmap& b) {
        // -1 stands for no ink at all.
        int r = -1;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.Pixel(x, y) != pc::clWhite)
                    r = std::max(r, x);
        return r;
    };
    EXPECT_NEAR(right(stretched), 2 * right(plain), 4);

    // Clipped text leaves nothing outside its rectangle.
    pc::TBitmap clipped(100, 40);
    clipped.Canvas().Font().SetName("Arial");
    clipped.Canvas().Font().SetHeight(-30);
    clipped.Canvas().Font().SetColor(pc::clBlack);
    // The clip ends before column 15, so three wide letters at 30 pixels stop at exactly 14.
    clipped.Canvas().TextRect({0, 0, 15, 40}, 0, 0, "WWW");
    EXPECT_EQ(right(clipped), 14);
}

TEST(CanvasShapes, UnderlineRunsTheWidthOfTheText) {
    pc::TBitmap bitmap(200, 40);
    auto& c = bitmap.Canvas();
    c.Font().SetName("Arial");
    c.Font().SetHeight(-20);
    c.Font().SetColor(pc::clBlack);
    c.Font().SetStyle(pc::fsUnderline);
    c.Brush().SetStyle(pc::TBrushStyle::bsClear);
    const int width = c.TextWidth(". .");
    // The middle of ". ." is a space with no glyph ink, so black there, in the same row as black
    // at the left edge, can only come from the underline.
    c.TextOut(10, 5, ". .");
    bool line = false;
    for (int y = 5; y < 5 + c.TextHeight("W"); ++y)
        line = line || (bitmap.Pixel(10 + width / 2, y) == pc::clBlack && bitmap.Pixel(10, y) == pc::clBlack);
    EXPECT_TRUE(line);
}

} // namespace
