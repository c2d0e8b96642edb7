#include "fbarcode/SymbolGeometry.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace fbarcode;

TEST(SymbolGeometry, WidthClassesFollowModuleAndRatio) {
    struct Case {
        int modul;
        double ratio;
        std::array<int, 4> widths;
    } cases[] = {
        {1, 2.0, {1, 2, 3, 4}},
        {2, 2.5, {2, 5, 7, 10}},
        {1, 2.5, {1, 2, 3, 4}},   // 2.5 rounds to even
        {3, 2.5, {3, 8, 12, 16}}, // 7.5 rounds to even
        // no 8-bit wrap: classes beyond 127 stay what they are
        {49, 3.0, {49, 147, 220, 294}},
        {49, 100.0, {49, 4900, 7350, 9800}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeWidthClasses(c.modul, c.ratio).Width, c.widths) << c.modul << " x " << c.ratio;
    // absurd ratios stay within the int range instead of overflowing
    const TWidthClasses huge = ComputeWidthClasses(49, 1e300);
    EXPECT_EQ(huge.Width[1], INT_MAX);
    EXPECT_EQ(huge.Width[3], INT_MAX);
}

TEST(SymbolGeometry, MeasureSumsTheElementWidths) {
    const TWidthClasses classes = ComputeWidthClasses(1, 2.0);
    EXPECT_EQ(MeasureElements("0123", classes), 10);
    EXPECT_EQ(MeasureElements("5678ABCD", classes), 20);
    EXPECT_EQ(MeasureElements("", classes), 0);
    // a long symbol of wide elements is not cut to 8 or 16 bits
    EXPECT_EQ(MeasureElements(std::string(100000, '8'), ComputeWidthClasses(49, 3.0)), 29400000);
    try {
        MeasureElements("50x5", classes);
        FAIL() << "no failure";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "TVekBarcode: internal Error");
    }
}

TEST(SymbolGeometry, TurnedOriginPutsTheBoundingBoxAtLeftTop) {
    struct Case {
        double angle;
        TPixelPoint origin;
    } cases[] = {
        {0, {0, 0}},      {90, {0, 100}}, // s = 1, c = 0: y offset W
        {180, {100, 30}},                 // s = 0, c = -1: W, H
        {270, {30, 0}},                   // s = -1, c = 0: H
        {-90, {30, 0}},   {45, {0, 71}},  // Round(100 x 0.7071)
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnedOrigin(100, 30, c.angle), c.origin) << c.angle;
}

TEST(SymbolGeometry, ElementsAtAngleZeroFillTheirColumns) {
    const auto quads = LayOutElements("5170", ComputeWidthClasses(1, 2.0), 10, 20, 0.0, 5, 7);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].Kind, TElementKind::Bar);
    EXPECT_EQ(quads[1].Kind, TElementKind::Space);
    // bar of width 1 at x 5, space of 2 at 6..7, bar of 3 at 8..10
    EXPECT_EQ(quads[0].Corners, (std::array<TPixelPoint, 4>{{{5, 7}, {5, 27}, {5, 27}, {5, 7}}}));
    EXPECT_EQ(quads[1].Corners, (std::array<TPixelPoint, 4>{{{6, 7}, {6, 27}, {7, 27}, {7, 7}}}));
    EXPECT_EQ(quads[2].Corners, (std::array<TPixelPoint, 4>{{{8, 7}, {8, 27}, {10, 27}, {10, 7}}}));
}

TEST(SymbolGeometry, ShortBarsStandOnTheBottomEdge) {
    const auto quads = LayOutElements("A5", ComputeWidthClasses(1, 2.0), 2, 20, 0.0, 0, 0);
    EXPECT_EQ(quads[0].Kind, TElementKind::ShortBar);
    // 20 x 2 div 5 = 8 below the tall bars' top: rows 12 to 20
    EXPECT_EQ(quads[0].Corners, (std::array<TPixelPoint, 4>{{{0, 12}, {0, 20}, {0, 20}, {0, 12}}}));
    EXPECT_EQ(quads[1].Corners, (std::array<TPixelPoint, 4>{{{1, 0}, {1, 20}, {1, 20}, {1, 0}}}));
}

TEST(SymbolGeometry, QuarterTurnMapsXYToYAndWidthMinusX) {
    // At 90 degrees a point (x, y) of the unturned symbol lands on (y, W - x):
    // bars run horizontally from the left edge, the first element at the bottom.
    const int width = 10;
    const auto quads = LayOutElements("5170", ComputeWidthClasses(1, 2.0), width, 20, 90.0, 0, 0);
    EXPECT_EQ(quads[0].Corners, (std::array<TPixelPoint, 4>{{{0, 10}, {20, 10}, {20, 10}, {0, 10}}}));
    EXPECT_EQ(quads[2].Corners, (std::array<TPixelPoint, 4>{{{0, 7}, {20, 7}, {20, 5}, {0, 5}}}));
}

} // namespace
