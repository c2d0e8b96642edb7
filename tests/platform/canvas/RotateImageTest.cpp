/*
 * Checks TRotateImage, which returns its picture turned counter-clockwise by the set angle.
 * Quarter turns must move every pixel exactly and size the result to the swapped sides. Other
 * angles give the turned bounding box with white corners, and a picture of no size gives an empty
 * bitmap.
 */
#include "platform/canvas/RotateImage.h"

#include <gtest/gtest.h>

using namespace platform::canvas;

namespace {

// A 3 x 2 bitmap with a colour of its own in every pixel.
TBitmap Numbered() {
    // Red steps by 40 across and green by 100 down, so all six pixels differ, and At recomputes
    // what pixel x, y held.
    TBitmap bitmap(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.SetPixel(x, y, RGB(40 * x, 100 * y, 7));
    return bitmap;
}

TColor At(int x, int y) {
    return RGB(40 * x, 100 * y, 7);
}

} // namespace

TEST(RotateImage, QuarterTurnsCounterClockwiseMoveEveryPixelExactly) {
    const struct {
        double Angle;
        int Width, Height;
        // where source pixel (x, y) lands
        int (*X)(int x, int y);
        int (*Y)(int x, int y);
    } cases[] = {
        {90, 2, 3, [](int, int y) { return y; }, [](int x, int) { return 2 - x; }},
        {180, 3, 2, [](int x, int) { return 2 - x; }, [](int, int y) { return 1 - y; }},
        {270, 2, 3, [](int, int y) { return 1 - y; }, [](int x, int) { return x; }},
        {-90, 2, 3, [](int, int y) { return 1 - y; }, [](int x, int) { return x; }},
        {450, 2, 3, [](int, int y) { return y; }, [](int x, int) { return 2 - x; }},
    };
    // At 90 degrees the 3 x 2 source becomes 2 x 3 and its top right pixel 2, 0 lands at 0, 0,
    // because the right end rises to the top; -90 matches 270, and 450 matches 90.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        TRotateImage rotation;
        rotation.SetPicture(Numbered());
        rotation.SetAngle(c.Angle);
        const TBitmap turned = rotation.RotatedBitmap();
        ASSERT_EQ(turned.Width(), c.Width);
        ASSERT_EQ(turned.Height(), c.Height);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(turned.Pixel(c.X(x, y), c.Y(x, y)), At(x, y)) << x << "," << y;
    }
}

TEST(RotateImage, OtherAnglesGiveTheTurnedBoundingBoxWithWhiteCorners) {
    TBitmap black(100, 50);
    black.Canvas().Brush().SetColor(clBlack);
    black.Canvas().FillRect({0, 0, 100, 50});
    TRotateImage rotation;
    rotation.SetPicture(black);
    rotation.SetAngle(30);
    const TBitmap turned = rotation.RotatedBitmap();
    // Sizes are rounded up: 93.3 gives 94, not 93.
    EXPECT_EQ(turned.Width(), 112); // 100 cos 30 + 50 sin 30 = 111.6
    EXPECT_EQ(turned.Height(), 94); // 100 sin 30 + 50 cos 30 = 93.3
    EXPECT_EQ(turned.Pixel(56, 47), clBlack);
    EXPECT_EQ(turned.Pixel(1, 1), clWhite);
    EXPECT_EQ(turned.Pixel(110, 92), clWhite);
    // Counter-clockwise: the picture's right end rises, so the top right
    // area is covered and the top left is not.
    EXPECT_EQ(turned.Pixel(95, 20), clBlack);
    EXPECT_EQ(turned.Pixel(15, 20), clWhite);
}

TEST(RotateImage, APictureOfNoSizeTurnsToNone) {
    TRotateImage rotation;
    rotation.SetAngle(45);
    EXPECT_TRUE(rotation.RotatedBitmap().Empty());
    // RotatedSize gives the turned box without any picture, and a quarter turn swaps the sides.
    EXPECT_EQ(RotatedSize(10, 20, 0), (TSize{10, 20}));
    EXPECT_EQ(RotatedSize(10, 20, 90), (TSize{20, 10}));
}
