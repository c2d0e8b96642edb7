#include "ViewTestLayers.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pageengine {
namespace {

using testing::AddBlock;
using testing::TBlockLayer;
namespace pc = platform::canvas;
using TwoPages = testing::TTwoPages<TZorvPaintBox>;

// Page coordinates of the first page at scale 1, in client pixels.
constexpr int X(int pageX) {
    return 84 + pageX;
}

// Hovers, then presses and releases the left button at a point.
template <typename Box> void ClickAt(Box& box, int x, int y, TShiftState shift = ssLeft) {
    box.MouseMove(0, x, y);
    box.MouseDown(TMouseButton::mbLeft, shift, x, y);
    box.MouseUp(TMouseButton::mbLeft, shift, x, y);
}

TEST(ViewMouse, HotLayerFollowsTheMouse) {
    TwoPages doc;
    std::vector<std::string> log;
    TBlockLayer& a = *doc.first;
    auto& b = AddBlock(doc.box, "b", {150, 120, 300, 200}, pc::clGreen, 0);
    auto& locked = AddBlock(doc.box, "locked", {400, 400, 500, 500}, pc::clGreen, 0);
    locked.ReadOnly = true;
    a.Log = b.Log = locked.Log = &log;
    a.Cursor = 5;
    EXPECT_FALSE(doc.box.Focused());

    doc.box.MouseMove(0, X(120), 110);
    EXPECT_TRUE(doc.box.Focused());
    EXPECT_EQ(doc.box.HotLayer, 0);
    EXPECT_EQ(doc.box.Cursor, 5);
    EXPECT_EQ(doc.box.ScreenCursor, 5);

    doc.box.MouseMove(0, X(170), 130); // where b lies over a
    EXPECT_EQ(doc.box.HotLayer, 1);
    EXPECT_EQ(doc.box.ScreenCursor, crDefault);

    doc.box.MouseMove(0, X(450), 450); // only the read-only layer
    EXPECT_EQ(doc.box.HotLayer, -1);
    EXPECT_EQ(doc.box.Cursor, crDefault);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first 0", "leave first 0", "enter b 1", "leave b 1"}));
    EXPECT_TRUE(doc.errors.empty());

    // A layer that fails while the mouse moves over it is reported; it is
    // hot all the same and the mouse goes on working.
    b.FailMouseMove = true;
    doc.box.MouseMove(0, X(250), 150);
    EXPECT_EQ(doc.errors, std::vector<std::string>{"0003 block stuck"});
    EXPECT_EQ(doc.box.HotLayer, 1);
    doc.box.MouseMove(0, X(120), 110);
    EXPECT_EQ(doc.box.HotLayer, 0);
}

TEST(ViewMouse, ClickingSelectsLayersAndDrawsTheirFrames) {
    TwoPages doc;
    std::vector<TCustomZorvGraphic*> selected, clicked;
    doc.box.OnSelectZorvGraphic = [&](core::TObject&, TCustomZorvGraphic* layer) {
        selected.push_back(layer);
    };
    doc.box.OnClickZorvGraphic = [&](core::TObject&, TCustomZorvGraphic& layer) {
        clicked.push_back(&layer);
    };
    auto& b = AddBlock(doc.box, "b", {300, 300, 400, 350}, pc::clGreen, 0);
    doc.box.Paint();
    // Inside the block where the top-left handle of its frame will be.
    ASSERT_EQ(doc.At(X(100), 100), pc::clRed);

    ClickAt(doc.box, X(120), 110);
    doc.box.Click();
    ASSERT_EQ(doc.box.SelectedLayersCount(), 1);
    EXPECT_EQ(doc.box.SelectedLayers(0), doc.first);
    EXPECT_EQ(doc.box.HotLayer, 0);
    EXPECT_EQ(doc.box.PressedLayer, 0);
    EXPECT_EQ(doc.box.Layer(0, doc.box.LayersCount() - 1).IsSelectionFrame(), true);
    EXPECT_EQ(doc.At(X(100), 100), pc::clWhite); // the handle's face
    EXPECT_EQ(doc.At(X(150), 125), pc::clRed);
    EXPECT_EQ(clicked, std::vector<TCustomZorvGraphic*>{doc.first});

    ClickAt(doc.box, X(350), 320, ssCtrl | ssLeft);
    ASSERT_EQ(doc.box.SelectedLayersCount(), 2);
    EXPECT_EQ(doc.box.SelectedLayers(1), &b);
    EXPECT_EQ(doc.At(X(300), 300), pc::clWhite);

    // A layer placed after the frames: selecting it takes the old frames
    // off the page, and the pressed layer is still the one pressed.
    auto& late = AddBlock(doc.box, "late", {500, 100, 600, 150}, pc::clGreen, 0);
    ClickAt(doc.box, X(550), 125);
    EXPECT_EQ(doc.box.SelectedLayers(0), &late);
    EXPECT_EQ(&doc.box.Layer(0, doc.box.PressedLayer), &late);
    EXPECT_EQ(doc.box.HotLayer, doc.box.PressedLayer);

    ClickAt(doc.box, X(600), 600);
    EXPECT_EQ(doc.box.SelectedLayersCount(), 0);
    EXPECT_EQ(doc.box.PressedLayer, -1);
    EXPECT_EQ(doc.At(X(100), 100), pc::clRed);
    EXPECT_EQ(selected, (std::vector<TCustomZorvGraphic*>{doc.first, &b, &late, nullptr}));
}

TEST(ViewMouse, DraggingHandlesResizesWithinThePage) {
    TwoPages doc;
    TBlockLayer& a = *doc.first;
    ClickAt(doc.box, X(120), 110);

    // Right edge, half way down: the sizing cursor, then a drag.
    doc.box.MouseMove(0, X(200), 125);
    EXPECT_EQ(doc.box.ScreenCursor, crSizeWE);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(200), 125);
    doc.box.MouseMove(ssLeft, X(250), 125);
    EXPECT_DOUBLE_EQ(a.Location.Right, 250);
    EXPECT_EQ(doc.At(X(240), 125), pc::clRed);
    doc.box.MouseMove(ssLeft, X(2000), 125);
    EXPECT_DOUBLE_EQ(a.Location.Right, 816);
    doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, X(2000), 125);
    EXPECT_FALSE(doc.box.GetDragLayers(0)->Dragging);

    // Left edge: past the right edge it stops one handle short of it, past
    // the page edge at 0.
    doc.box.MouseMove(0, X(100), 125);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(100), 125);
    doc.box.MouseMove(ssLeft, X(1500), 125);
    EXPECT_DOUBLE_EQ(a.Location.Left, 810);
    doc.box.MouseMove(ssLeft, -2000, 125);
    EXPECT_DOUBLE_EQ(a.Location.Left, 0);
    doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, -2000, 125);
    EXPECT_EQ(doc.box.GetDragLayers(0)->Location, a.Location);

    // Moving: a press inside the frame carries the layer along.
    doc.box.MouseMove(0, X(400), 125);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(400), 125);
    doc.box.MouseMove(ssLeft, X(410), 145);
    doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, X(410), 145);
    EXPECT_EQ(a.Location, (TLocation{10, 120, 826, 170}));
    EXPECT_TRUE(doc.errors.empty());
}

TEST(ViewMouse, ReadOnlyViewSelectsNothingAndKeepsFramesStill) {
    TwoPages doc;
    TBlockLayer& a = *doc.first;
    auto& b = AddBlock(doc.box, "b", {300, 300, 400, 350}, pc::clGreen, 0);
    ClickAt(doc.box, X(120), 110);
    doc.box.SetReadOnly(true);

    ClickAt(doc.box, X(350), 320);
    EXPECT_EQ(doc.box.SelectedLayersCount(), 1);
    EXPECT_FALSE(b.Selected());

    // On the right edge handle, just inside the layer: the frame takes no
    // mouse, the layer beneath gets the press and nothing moves.
    doc.box.MouseMove(0, X(199), 125);
    EXPECT_EQ(doc.box.HotLayer, 0);
    EXPECT_EQ(doc.box.ScreenCursor, crDefault);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(199), 125);
    doc.box.MouseMove(ssLeft, X(300), 125);
    doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, X(300), 125);
    EXPECT_EQ(doc.box.SelectedLayersCount(), 1);
    EXPECT_EQ(a.Location, (TLocation{100, 100, 200, 150}));
    doc.box.Paint();
    EXPECT_EQ(doc.At(X(100), 100), pc::clWhite); // the frame is still drawn
}

TEST(ViewMouse, PressingOnAnotherPageMakesItCurrent) {
    TwoPages doc;
    std::vector<int> changes;
    doc.box.OnZorvPageChanged = [&](core::TObject&, int page) { changes.push_back(page); };
    int position = 1000;
    doc.box.VertScroll(TScrollCode::scTrack, position);
    ASSERT_EQ(doc.box.PageIndex(), 0);

    // The second page starts 1056 - 1000 = 56 pixels down; its block at 76.
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(150), 96);
    EXPECT_EQ(doc.box.PageIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(doc.box.HotLayer, 0);
    EXPECT_EQ(doc.box.SelectedLayers(0), doc.second);
    EXPECT_EQ(doc.box.GetDragLayers(0)->PageIndex, 1);
}

TEST(ViewMouse, ArmedDragReachesTheHooksPastTheThreshold) {
    struct Case {
        bool Immediate;
        int Dx, Dy;
        bool Accept;
        std::vector<std::string> Calls;
        TCursor Cursor; // while over
    };
    const int x = X(120), y = 110;
    const std::vector<Case> cases{
        {false, 5, 5, true, {}, crDefault},
        {false, 6, 0, true, {"over frame first 210,110", "drop frame first 210,110"}, crDrag},
        {false, 0, -6, false, {"over frame first 204,104"}, crNoDrop},
        {true, 0, 0, true, {"over frame first 204,110", "drop frame first 204,110"}, crDrag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Immediate << " " << c.Dx << "," << c.Dy);
        testing::TTwoPages<testing::THookedPaintBox> doc;
        doc.first->DragCursor = crDrag;
        doc.first->NoDragCursor = crNoDrop;
        doc.box.Accept = c.Accept;
        doc.box.MouseMove(0, x, y);
        doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
        doc.box.BeginLayerDrag(c.Immediate, 5);
        doc.box.MouseMove(ssLeft, x + c.Dx, y + c.Dy);
        if (c.Cursor != crDefault) {
            EXPECT_EQ(doc.box.ScreenCursor, c.Cursor);
        }
        doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, x + c.Dx, y + c.Dy);
        EXPECT_EQ(doc.box.Calls, c.Calls);
        EXPECT_FALSE(doc.box.LayerDragArmed);
        EXPECT_TRUE(doc.box.LayerDropAccepted);
        EXPECT_EQ(doc.box.ScreenCursor, crDefault);
    }

    // Nothing pressed and nothing under the mouse: the document stands in.
    testing::TTwoPages<testing::THookedPaintBox> doc;
    ClickAt(doc.box, X(600), 600);
    doc.box.MouseDown(TMouseButton::mbLeft, ssLeft, X(600), 600);
    doc.box.BeginLayerDrag(true, 0);
    doc.box.MouseMove(ssLeft, X(600), 601);
    EXPECT_EQ(doc.box.ScreenCursor, crDrag);
    doc.box.MouseUp(TMouseButton::mbLeft, ssLeft, X(600), 601);
    EXPECT_EQ(doc.box.Calls,
              (std::vector<std::string>{"over document document 684,601", "drop document document 684,601"}));
}

} // namespace
} // namespace pageengine
