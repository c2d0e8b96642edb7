/*
 * Checks what TZorvPaintBox paints into its panel for the two-page test document. Each test sets a
 * scale, scroll position, bounds or layer state, then samples pixels with doc.At and compares them
 * with the colours of the block, page, background or scroll-bar corner. Probe pairs a client point
 * with the colour expected there. At scale 1 the first page starts 84 pixels from the left, and
 * the second page's top is 1056 pixels below the first page's top.
 */
#include "ViewTestLayers.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/canvas/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pageengine {
namespace {

using testing::AddBlock;
using testing::TBlockLayer;
using TwoPages = testing::TTwoPages<TZorvPaintBox>;
namespace pc = platform::canvas;

// These system colours are converted with ColorToRGB so they compare equal with the sampled pixel
// values.
const pc::TColor shadow = pc::ColorToRGB(pc::cl3DDkShadow);
const pc::TColor buttonFace = pc::ColorToRGB(pc::clBtnFace);

struct Probe {
    int X, Y;
    pc::TColor Expected;
};

// A scale of 0.5 reads back as 1 and paints exactly as scale 1. At scale 2 there is no left
// margin, so the block's page point (150, 125) lands at client (300, 250), and its scale-1 spot at
// (234, 125) shows white page.
TEST(ViewPaint, PagesAreDrawnScaledIntoThePanel) {
    const std::vector<Probe> atScaleOne{
        {84 + 150, 125, pc::clRed},   // the block
        {84 + 300, 300, pc::clWhite}, // the page around it
        {40, 300, shadow},            // left of the page
        {84 + 816 + 10, 300, shadow}, // right of the page
        {995, 695, buttonFace},       // corner between the scroll bars
        {300, 250, pc::clWhite},
    };
    const std::vector<Probe> atScaleTwo{
        {300, 250, pc::clRed},   // page (150, 125)
        {234, 125, pc::clWhite}, // where the block is at scale 1
        {100, 100, pc::clWhite},
        {995, 695, buttonFace},
    };
    struct Case {
        float Scale;
        float Effective;
        const std::vector<Probe>& Probes;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f, atScaleOne}, Case{0.5f, 1.0f, atScaleOne}, Case{2.0f, 2.0f, atScaleTwo}}) {
        SCOPED_TRACE(c.Scale);
        TwoPages doc;
        doc.box.SetScale(c.Scale);
        EXPECT_FLOAT_EQ(doc.box.Scale(), c.Effective);
        for (const Probe& p : c.Probes)
            EXPECT_EQ(doc.At(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
        EXPECT_TRUE(doc.errors.empty());
    }
}

// The first block spans page y 100 to 150. Worked: at scroll 50 it shows from client y 50 to 100,
// so 75 is red and 120 is white.
TEST(ViewPaint, ScrollingMovesWhatIsDrawn) {
    TwoPages doc;
    doc.box.Paint();
    ASSERT_EQ(doc.At(84 + 150, 125), pc::clRed);

    int position = 50;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    EXPECT_EQ(doc.At(84 + 150, 75), pc::clRed);
    EXPECT_EQ(doc.At(84 + 150, 120), pc::clWhite);

    // Both pages show: the second page's block lies 1056 + 20 - 1000 = 76
    // pixels down, below the separator at 1056 - 1000.
    position = 1000;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    EXPECT_EQ(doc.box.PageIndex(), 0);
    EXPECT_EQ(doc.At(84 + 150, 96), pc::clBlue);
    EXPECT_EQ(doc.At(84 + 400, 56), shadow);
    EXPECT_EQ(doc.At(84 + 400, 30), pc::clWhite);

    // Past the page boundary the second page is the first shown, and current.
    position = 1100;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    EXPECT_EQ(doc.box.PageIndex(), 1);
    EXPECT_EQ(doc.At(84 + 150, 5), pc::clBlue);
    EXPECT_EQ(doc.At(84 + 150, 30), pc::clWhite);

    // The vertical scroll is reset first, so only the horizontal offset applies below. At
    // horizontal scroll 50, the block's x range 100 to 200 shows from 50 to 150 past the 84-pixel
    // margin.
    position = 0;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    position = 50;
    doc.box.HorzScroll(TScrollCode::scTrack, position);
    EXPECT_EQ(doc.At(84 + 60, 125), pc::clRed);
    EXPECT_EQ(doc.At(84 + 160, 125), pc::clWhite);
    EXPECT_TRUE(doc.errors.empty());
}

// With SuppressPaint set, painting, repainting, scaling and selection calls leave the freshly
// sized panel white and the block unpainted, yet Scale still becomes 2. Clearing the flag and
// painting draws the block at client (300, 250), which is page (150, 125) at scale 2.
TEST(ViewPaint, SuppressedPaintingDrawsNothingWhileStateStillChanges) {
    TwoPages doc;
    doc.box.SuppressPaint = true;
    doc.box.SetBounds(900, 600); // a fresh, white panel
    doc.box.Paint();
    doc.box.Repaint();
    doc.box.SetScale(2);
    doc.box.NewDragLayer(*doc.first);
    doc.box.UnSelectAllLayers();
    EXPECT_FLOAT_EQ(doc.box.Scale(), 2.0f);
    EXPECT_EQ(doc.first->PaintCount, 0);
    for (const Probe& p :
         {Probe{10, 10, pc::clWhite}, Probe{300, 250, pc::clWhite}, Probe{895, 595, pc::clWhite}})
        EXPECT_EQ(doc.At(p.X, p.Y), p.Expected);

    doc.box.SuppressPaint = false;
    doc.box.Paint();
    EXPECT_EQ(doc.At(300, 250), pc::clRed);
}

// The three blocks sit at page y 1020 to 1050, shown at client y 20 to 50 after scrolling to 1000.
// broken fails to paint and is reported once. before is drawn, after is skipped, and the second
// page and the background still show.
TEST(ViewPaint, ALayerThatFailsSkipsTheRestOfItsPageOnly) {
    TwoPages doc;
    auto& before = AddBlock(doc.box, "before", {100, 1020, 200, 1050}, pc::clGreen, 0);
    auto& broken = AddBlock(doc.box, "broken", {300, 1020, 400, 1050}, pc::clGreen, 0);
    auto& after = AddBlock(doc.box, "after", {500, 1020, 600, 1050}, pc::clGreen, 0);
    broken.FailPainting = true;
    int position = 1000;
    doc.box.VertScroll(TScrollCode::scTrack, position);

    EXPECT_EQ(doc.errors, std::vector<std::string>{"0001 block broken"});
    EXPECT_EQ(doc.At(84 + 150, 35), pc::clGreen); // drawn before the failure
    EXPECT_EQ(doc.At(84 + 550, 35), pc::clWhite); // skipped after it
    EXPECT_EQ(doc.At(84 + 150, 96), pc::clBlue);  // the other page
    EXPECT_EQ(doc.At(40, 300), shadow);           // the view around it
    EXPECT_GT(before.PaintCount, 0);
    EXPECT_EQ(after.PaintCount, 0);
}

// At scale 1 with no scroll, layers starting at page y 900 lie outside the client area, so low is
// never painted. LayerInView is false for the text until its Angle is 30. Worked: after scrolling
// to 300, low shows at client y 900 - 300 = 600, and 620 falls inside it.
TEST(ViewPaint, LayersOutsideTheClientAreaAreNotDrawnUnlessTurnedText) {
    TwoPages doc;
    auto& low = AddBlock(doc.box, "low", {100, 900, 200, 950}, pc::clGreen, 0);
    auto& text = NewLayer<TZorvGraphicText>(doc.box, 0);
    text.SetLocation({100, 900, 300, 920});
    doc.box.Paint();
    EXPECT_EQ(low.PaintCount, 0);
    EXPECT_GT(doc.first->PaintCount, 0);
    EXPECT_FALSE(doc.box.LayerInView(&text));
    text.Angle = 30;
    EXPECT_TRUE(doc.box.LayerInView(&text));

    int position = 300;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    EXPECT_GT(low.PaintCount, 0);
    EXPECT_EQ(doc.At(84 + 150, 900 - 300 + 20), pc::clGreen);
}

// The sizes include zero and sizes at or below the scroll bars' extent, each at scale 3. The panel
// bitmap must take the requested width, and painting must report no error.
TEST(ViewPaint, PanelsSmallerThanTheirScrollBarsPaintWithoutFailing) {
    for (const auto& [width, height] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{16, 16}, std::pair{30, 5000}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        TwoPages doc;
        doc.box.SetBounds(width, height);
        doc.box.SetScale(3);
        doc.box.Paint();
        EXPECT_EQ(doc.box.PanelBitmap.Width(), width);
        EXPECT_TRUE(doc.errors.empty());
    }
}

// The loop counts pixels with a red channel below 128 in client rows 400 to 439 and columns 600 to
// 984. At scale 2 those rows are page rows 200 to 219, where the text layer's letters are drawn.
TEST(ViewPaint, RealLayerKindsShowAndSelectThroughTheView) {
    TwoPages doc;
    auto& shape = NewLayer<TZorvShape>(doc.box, 0);
    shape.SetLocation({300, 300, 400, 360});
    shape.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    shape.Brush().SetColor(pc::clYellow);
    auto& text = NewLayer<TZorvGraphicText>(doc.box, 0);
    text.SetLocation({300, 200, 600, 220});
    text.SetText("WWWWWWWWWW");
    doc.box.SetScale(2);

    // Scale 2 and no margin: page (350, 330) is client (700, 660).
    EXPECT_EQ(doc.At(700, 660), pc::clYellow);
    int dark = 0;
    for (int y = 400; y < 440; ++y)
        for (int x = 600; x < 1000 - 15; ++x)
            dark += pc::GetRValue(doc.At(x, y)) < 128;
    EXPECT_GT(dark, 50) << "the text's letters";

    // Hovering and pressing at the shape's client point selects the shape. Its frame's top-left
    // handle then sits at client (600, 600), which is page (300, 300) at scale 2.
    doc.box.MouseMove(0, 700, 660);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, 700, 660);
    ASSERT_EQ(doc.box.SelectedLayers(0), &shape);
    // The frame's top-left handle, 6 page units square about the corner.
    EXPECT_EQ(doc.At(600, 600), pc::clWhite);
    EXPECT_TRUE(doc.errors.empty());
}

} // namespace
} // namespace pageengine
