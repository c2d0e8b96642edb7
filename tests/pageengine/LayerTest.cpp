/*
 * Tests layers and their selection frames on a TZorvPaintBox, then the view. Covered are screen
 * rectangles under scale, fitting a layer's height to its font, the drag handle under a point, and
 * resizing and moving through a frame's mouse events. Further tests cover read-only rules,
 * selection bookkeeping, page duplication and cloning, and scrolling, scale and the drag
 * threshold. A frame is a TDragLayer that lies on the page beside its target layer and counts
 * among the page's layers and in DragLayers; mouse events on it change the target's Location.
 */
#include "TestLayer.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/TextMeasure.h"

#include <gtest/gtest.h>

namespace pageengine {
namespace {

using testing::AddLayer;

// A document whose view shows page 0 (100 wide) at scale 2 with the page
// 30 pixels from the left edge.
struct ScaledView {
    TZorvPaintBox Box;
    // The test asserts PageLeft(0) = 30 before relying on it, so a page x maps to x times 2 plus
    // 30 on screen.
    ScaledView() {
        Box.SetPageDimension(0, 100, 1000);
        Box.SetBounds(275, 400);
        Box.SetScale(2);
    }
};

TEST(Layer, ScreenRectAndSize) {
    ScaledView view;
    ASSERT_EQ(view.Box.PageLeft(0), 30);
    auto& layer = AddLayer(view.Box, "L", {10, 20, 110, 70});
    TLocation r;
    layer.ScreenRect(r);
    // Left is 30 + 10 x 2 = 50, top 20 x 2 = 40, right 30 + 110 x 2 = 250 and bottom 70 x 2 = 140.
    EXPECT_EQ(r, (TLocation{50, 40, 250, 140}));
    auto& other = AddLayer(view.Box, "M", {10, 20, 109, 69});
    // Width and height count both edges: 109 - 10 + 1 = 100 and 69 - 20 + 1 = 50.
    EXPECT_DOUBLE_EQ(other.LayerWidth(), 100);
    EXPECT_DOUBLE_EQ(other.LayerHeight(), 50);
}

TEST(Layer, FontChangeMakesTheLayerOneLineHigh) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "T", {10, 20, 109, 69});
    platform::canvas::TFont font;
    font.SetName("Arial");
    font.SetHeight(-40);
    const int h = platform::canvas::TextExtent(font, "W").Cy;
    layer.SetFont(font);
    // SetFont sets Bottom to Top plus the height of "W", keeping Top.
    EXPECT_DOUBLE_EQ(layer.Location.Bottom, 20 + h);
    EXPECT_EQ(layer.TextHeight("W"), h);
    // Assigning it again gives the same bottom.
    layer.SetFont(font);
    EXPECT_DOUBLE_EQ(layer.Location.Bottom, 20 + h);
    // A change of one attribute refits as well.
    layer.Font().SetHeight(-10);
    EXPECT_DOUBLE_EQ(layer.Location.Bottom, 20 + platform::canvas::TextExtent(layer.Font(), "W").Cy);
    // The smaller font, -10 against -40, ends the layer higher up.
    EXPECT_LT(layer.Location.Bottom, 20 + h);
    // A layer whose height already equals the line height stays.
    layer.SetLocationBottom(20 + h - 1);
    layer.SetFont(font);
    // Top 20 and Bottom 20 + h - 1 already span h rows counting both edges, so SetFont leaves
    // them.
    EXPECT_DOUBLE_EQ(layer.Location.Bottom, 20 + h - 1);
}

TEST(Layer, HandlesUnderThePoint) {
    TZorvPaintBox box;
    box.SetBounds(100, 100); // page wider than the panel: no left margin
    auto& layer = AddLayer(box, "L", {100, 100, 200, 160});
    auto& frame = box.NewDragLayer(layer);
    // The rectangle grows by 3: (97, 97, 203, 163).
    struct Case {
        int X, Y;
        std::uint8_t Mode;
        std::uint8_t Handle;
    } cases[] = {
        {203, 163, 15, hBottomRight}, {97, 163, 15, hBottomLeft}, {203, 97, 15, hTopRight},
        {97, 97, 15, hTopLeft},       {203, 130, 15, hRight},     {150, 163, 15, hBottom},
        {97, 130, 15, hLeft},         {150, 97, 15, hTop},        {150, 130, 15, hMove},
        {150, 130, 14, hNone},        {300, 300, 15, hNone},      {203, 163, 3, hNone},
        {97, 97, 3, hMove},           {150, 97, 3, hMove},        {203, 130, 3, hRight},
        {150, 163, 3, hNone},         {209, 130, 15, hRight},     {210, 130, 15, hNone},
    };
    // With mode 15 each edge, each corner and the inside give their handle, and x 209 still hits
    // the right handle while 210 does not. Mode 14 gives no handle inside, and under mode 3 some
    // points fall back to hMove and others to hNone, as listed.
    for (const Case& c : cases) {
        layer.DragMode = c.Mode;
        EXPECT_EQ(layer.DragHandleAt(frame, c.X, c.Y), c.Handle)
            << c.X << "," << c.Y << " mode " << int(c.Mode);
    }
    // Edges and corners map to sizing cursors; hMove gives back the default passed in, here 5.
    EXPECT_EQ(HandleCursor(hLeft, 5), crSizeWE);
    EXPECT_EQ(HandleCursor(hTopRight, 5), crSizeNESW);
    EXPECT_EQ(HandleCursor(hMove, 5), 5);
}

// Drags a handle of a selected layer from one point to another.
void Drag(TDragLayer& frame, std::uint8_t handle, int fromX, int fromY, int toX, int toY) {
    // The handle is set after the press, so the drag uses the given handle whatever lies under the
    // press point.
    frame.MouseDown(TMouseButton::mbLeft, ssLeft, fromX, fromY);
    frame.CurrentHandle = handle;
    frame.MouseMove(ssLeft, toX, toY);
    frame.MouseUp(TMouseButton::mbLeft, ssLeft, toX, toY);
}

TEST(Layer, ResizingClampsEdgesToThePage) {
    TZorvPaintBox box;
    box.SetPageDimension(0, 300, 200);
    box.SetBounds(100, 100);
    struct Case {
        std::uint8_t Handle;
        int Dx, Dy;
        TLocation Expected;
    } cases[] = {
        {hLeft, 200, 0, {94, 50, 100, 100}},            // stops one handle short of the right
        {hLeft, -500, 0, {0, 50, 100, 100}},            // and at the page edge
        {hTop, 0, -500, {50, 0, 100, 100}},             //
        {hRight, 500, 0, {50, 50, 300, 100}},           // stops at the page width
        {hRight, -500, 0, {50, 50, 56, 100}},           //
        {hBottom, 0, 500, {50, 50, 100, 200}},          // and the page height
        {hTopLeft, -500, -500, {-450, -450, 100, 100}}, // corners are not stopped at the page
        {hBottomRight, 500, 500, {50, 50, 600, 600}},
        {hBottomLeft, 100, -100, {94, 50, 100, 56}},
        {hMove, -70, 5, {-20, 55, 30, 105}},
    };
    // On a 300 by 200 page, single edges of the layer 50,50,100,100 are clamped: left stays within
    // 0 and 100 - 6 = 94, right within 50 + 6 = 56 and 300, and bottom within 200. Corners keep
    // the 6 minimum, as bottom-left shows with 94 and 56, but ignore the page, so top-left reaches
    // -450; a move is unclamped.
    for (const Case& c : cases) {
        auto& layer = AddLayer(box, "L", {50, 50, 100, 100});
        auto& frame = box.NewDragLayer(layer);
        Drag(frame, c.Handle, 0, 0, c.Dx, c.Dy);
        EXPECT_EQ(layer.Location, c.Expected) << "handle " << int(c.Handle);
        EXPECT_EQ(frame.Location, c.Expected);
        EXPECT_FALSE(frame.Dragging);
        // Each case removes its layer so the next starts with a fresh layer and frame.
        box.DeleteLayer(&layer);
    }
}

TEST(Layer, MovingOneFrameMovesTheWholeSelection) {
    TZorvPaintBox box;
    box.SetBounds(100, 100);
    box.SetScale(2);
    auto& a = AddLayer(box, "A", {10, 10, 20, 20});
    auto& b = AddLayer(box, "B", {30, 30, 40, 40});
    auto& c = AddLayer(box, "C", {50, 50, 60, 60});
    box.NewDragLayer(a);
    box.AddDragLayer(b);
    auto& frame = box.AddDragLayer(c);
    Drag(frame, hMove, 100, 100, 120, 90); // 10 and -5 page units at scale 2
    // All three selected layers move by 10 and -5, not only the dragged frame's target.
    EXPECT_EQ(a.Location, (TLocation{20, 5, 30, 15}));
    EXPECT_EQ(b.Location, (TLocation{40, 25, 50, 35}));
    EXPECT_EQ(c.Location, (TLocation{60, 45, 70, 55}));
    for (TDragLayer* each : box.DragLayers)
        EXPECT_FALSE(each->Following);
}

TEST(Layer, ReadOnlyLayersAreNotDragged) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "L", {50, 50, 100, 100});
    auto& frame = box.NewDragLayer(layer);
    layer.ReadOnly = true;
    // A read-only layer's frame does not take the point, and dragging it leaves the layer in
    // place.
    EXPECT_FALSE(layer.PtInDragFrame(frame, 60, 60));
    Drag(frame, hMove, 0, 0, 30, 30);
    EXPECT_EQ(layer.Location, (TLocation{50, 50, 100, 100}));
    // A read-only document forwards nothing either.
    layer.ReadOnly = false;
    box.SetReadOnly(true);
    Drag(frame, hMove, 0, 0, 30, 30);
    EXPECT_EQ(layer.Location, (TLocation{50, 50, 100, 100}));
    // With the document read-only, the frame no longer finds its layer under the point.
    EXPECT_FALSE(frame.PtInLayer(60, 60));
}

TEST(Layer, SelectionAddsOneFrameAndDeselectingResetsIndices) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "L");
    std::vector<TCustomZorvGraphic*> selected;
    box.OnSelectZorvGraphic = [&](core::TObject&, TCustomZorvGraphic* l) { selected.push_back(l); };
    layer.SetSelected(true);
    // Selecting twice adds one frame and reports the selection once.
    layer.SetSelected(true);
    EXPECT_EQ(box.DragLayersCount(), 1);
    EXPECT_EQ(box.LayersCount(), 2); // the frame lies on the page
    EXPECT_TRUE(layer.Selected());
    EXPECT_EQ(selected, std::vector<TCustomZorvGraphic*>{&layer});
    EXPECT_EQ(box.SelectedLayers(0), &layer);
    EXPECT_EQ(box.GetDragLayers(1), nullptr);
    EXPECT_EQ(box.GetDragLayers(0)->Location, layer.Location);
    box.HotLayer = 1;
    box.PressedLayer = 1;
    // Deselecting removes the frame at index 1 and resets the hot and pressed indices, which held
    // that index.
    layer.SetSelected(false);
    EXPECT_FALSE(layer.Selected());
    EXPECT_EQ(box.LayersCount(), 1);
    EXPECT_EQ(box.HotLayer, -1);
    EXPECT_EQ(box.PressedLayer, -1);
    layer.SetSelected(false); // nothing to deselect
    EXPECT_EQ(box.LayersCount(), 1);
}

TEST(Layer, FramesForgetLayersThatGoAway) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "L");
    auto& frame = box.NewDragLayer(layer);
    box.Page(0).Remove(&layer);
    // Removing the target from its page clears the frame's Target; after that the frame finds
    // nothing under a point and is still painted.
    EXPECT_EQ(frame.Target(), nullptr);
    EXPECT_FALSE(frame.PtInLayer(20, 30));
    frame.Paint(box.MeasureBitmap.Canvas(), 0, 0, 0);
    box.Page(0).Remove(&frame);
    // Removing the frame from the page also takes it out of DragLayers.
    EXPECT_EQ(box.DragLayersCount(), 0);
}

TEST(Layer, DuplicatePageCopiesLayersButNoFrames) {
    TZorvPaintBox box;
    box.SetPageDimension(0, 640, 480);
    auto& a = AddLayer(box, "A", {1, 2, 3, 4});
    a.Print = false;
    a.Data = 77;
    a.Angle = 30;
    a.Pen().SetColor(platform::canvas::clRed);
    auto& b = AddLayer(box, "B");
    a.SetSelected(true);
    b.SetSelected(true);
    ASSERT_EQ(box.LayersCount(), 4);

    TZorvPaintBox target;
    target.AddPage();
    box.DuplicatePage(0, &target, 1);
    // Only the two layers are copied, with their names, page, owner, location, Print, Data, Angle
    // and pen colour, along with the page's size.
    ASSERT_EQ(target.Page(1).Count(), 2);
    EXPECT_EQ(target.Page(1).PageWidth(), 640);
    EXPECT_EQ(target.Page(1).PageHeight(), 480);
    const auto& copy = target.Layer(1, 0);
    EXPECT_EQ(copy.Name, "A");
    EXPECT_EQ(copy.PageIndex, 1);
    EXPECT_EQ(copy.ZorvPaintBox, &target);
    EXPECT_EQ(copy.Location, (TLocation{1, 2, 3, 4}));
    EXPECT_FALSE(copy.Print);
    EXPECT_EQ(copy.Data, 77);
    EXPECT_FLOAT_EQ(copy.Angle, 30);
    EXPECT_EQ(const_cast<TCustomZorvGraphic&>(copy).Pen().Color(), platform::canvas::clRed);
    EXPECT_EQ(target.Layer(1, 1).Name, "B");

    // Onto the same page: each layer once more, after the originals.
    box.DuplicatePage(0, &box, 0);
    // The four layers before, plus copies of A and B, make six, because frames are still not
    // copied.
    EXPECT_EQ(box.LayersCount(), 6);
    // Pages or targets that do not exist change nothing.
    box.DuplicatePage(5, &target, 0);
    box.DuplicatePage(0, nullptr, 0);
    box.DuplicatePage(0, &target, 9);
    // None of the three refused calls reached page 0 of the target.
    EXPECT_EQ(target.Page(0).Count(), 0);
}

TEST(Layer, FramesNeverPrint) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "L");
    auto& frame = box.NewDragLayer(layer);
    EXPECT_TRUE(frame.IsSelectionFrame());
    EXPECT_FALSE(frame.Print);
    EXPECT_TRUE(frame.Visible);
    // A frame's clone is its target's copy.
    auto* copy = frame.Clone(box, "ignored", 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "L");
    EXPECT_FALSE(copy->IsSelectionFrame());
}

TEST(Layer, TheBaseClassCannotClone) {
    TZorvPaintBox box;
    auto& plain = NewLayer<TCustomZorvGraphic>(box, -1);
    try {
        // The base class throws core::Exception with the message "Abstract Error".
        plain.Clone(box, "", -1);
        ADD_FAILURE() << "cloned";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "Abstract Error");
    }
    TLocation l{0.4, 0.5, 10.5, 11.6};
    platform::canvas::TRect r;
    LocationToRect(l, r);
    // Each coordinate is rounded half to even: 0.4 and 0.5 to 0, 10.5 to 10 and 11.6 to 12.
    EXPECT_EQ(r, (platform::canvas::TRect{0, 0, 10, 12}));
    EXPECT_TRUE(PtInLocation(l, 0.4, 0.5));
    // The left and top edges are inside; the right edge at 10.5 is not.
    EXPECT_FALSE(PtInLocation(l, 10.5, 5));
}

TEST(Layer, ClearFreesFramesAndResetsIndices) {
    TZorvPaintBox box;
    auto& layer = AddLayer(box, "L");
    layer.SetSelected(true);
    box.HotLayer = 1;
    box.PressedLayer = 1;
    box.Clear(false);
    EXPECT_EQ(box.DragLayersCount(), 0);
    EXPECT_EQ(box.HotLayer, -1);
    EXPECT_EQ(box.PressedLayer, -1);
    // The view state after a resize without pages to scroll.
    box.SetBounds(2000, 2000);
    EXPECT_FALSE(box.VertScrollBar.Enabled);
    EXPECT_EQ(box.VerticalScrollPos, 0);
    // The measure bitmap follows the panel width and draws with a clear brush.
    EXPECT_EQ(box.MeasureBitmap.Width(), 2000);
    EXPECT_EQ(box.MeasureBitmap.Canvas().Brush().Style(), platform::canvas::TBrushStyle::bsClear);
}

} // namespace
} // namespace pageengine

namespace pageengine {
namespace {

TEST(View, WheelAndScrollingChangeTheCurrentPage) {
    TZorvPaintBox box;
    struct Case {
        int Position, Delta, Expected;
    } cases[] = {{0, 60, 100}, {0, 40, 40}, {50, -20, 30}, {30, -20, 0}, {100, 10, 100}};
    for (const Case& c : cases) {
        box.VertScrollBar.Max = 100;
        box.VertScrollBar.Position = c.Position;
        // Every result stays within 0 and Max 100.
        box.WheelPage(c.Delta);
        EXPECT_EQ(box.VertScrollBar.Position, c.Expected) << c.Position << " " << c.Delta;
    }

    box.SetPageDimension(0, 800, 1000);
    box.AddPage();
    box.AddPage();
    box.SetPageDimension(1, 800, 1000);
    box.SetPageDimension(2, 800, 1000);
    std::vector<int> changes;
    box.OnZorvPageChanged = [&](core::TObject&, int page) { changes.push_back(page); };
    // With three pages 1000 high, positions up to 1000 show page 0, up to 2000 page 1, and beyond
    // that page 2. OnZorvPageChanged fires only on a change, so 0, 1000 and 2000 add nothing and
    // the list reads 1, 0, 2.
    for (int position : {0, 1000, 1001, 2000, 5, 2500}) {
        int p = position;
        box.VertScroll(TScrollCode::scTrack, p);
        EXPECT_EQ(box.FirstVisiblePage(), position <= 1000 ? 0 : position <= 2000 ? 1 : 2) << position;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(box.PageIndex(), 2);
    int ignored = 0;
    // The end of a scroll stores the last tracked position, 2500.
    box.VertScroll(TScrollCode::scEndScroll, ignored);
    EXPECT_EQ(box.VerticalScrollPos, 2500);
}

TEST(View, ScaleGeometryAndDragThreshold) {
    TZorvPaintBox box;
    box.SetScale(0);
    box.SetScale(-1);
    // The values 0, -1 and 0.5 leave the scale at 1.
    EXPECT_FLOAT_EQ(box.Scale(), 1);
    box.SetScale(0.5f);
    EXPECT_FLOAT_EQ(box.Scale(), 1);
    box.SetBounds(500, 400);
    EXPECT_EQ(box.PageLeft(0), 0);
    box.SetBounds(1000, 400);
    // A 500-wide panel is narrower than the 816 page, so the page starts at 0; a 1000-wide panel
    // centres it 84 in.
    EXPECT_EQ(box.PageLeft(0), 84);
    box.SetBounds(400, 400);
    const int narrow = box.HorzScrollBar.Max;
    box.SetScale(2);
    EXPECT_EQ(box.HorzScrollBar.Max, narrow + 200);
    box.SetScale(1);
    box.SetBounds(2000, 2000);
    // At 2000 by 2000 the page fits, so both scroll bars are off and the horizontal position is 0.
    EXPECT_FALSE(box.HorzScrollBar.Enabled);
    EXPECT_FALSE(box.VertScrollBar.Enabled);
    EXPECT_EQ(box.HorizontalScrollPos, 0);

    box.MouseDownX = 100;
    box.MouseDownY = 100;
    box.BeginLayerDrag(false, 5);
    EXPECT_TRUE(box.LayerDragArmed);
    // Armed without force, the drag starts only past 5 on an axis from (100, 100): 5 away is not
    // enough, but 6 is.
    EXPECT_FALSE(box.DragThresholdPassed(105, 95));
    EXPECT_TRUE(box.DragThresholdPassed(106, 100));
    box.BeginLayerDrag(true, 5);
    // Armed with true, the threshold counts as passed without any movement.
    EXPECT_TRUE(box.DragThresholdPassed(100, 100));

    auto& far = AddLayer(box, "far", {5000, 5000, 5100, 5100});
    auto& near = AddLayer(box, "near", {10, 10, 20, 20});
    // A layer off the view, a hidden layer and a null pointer each count as not in view.
    EXPECT_FALSE(box.LayerInView(&far));
    EXPECT_TRUE(box.LayerInView(&near));
    near.Visible = false;
    EXPECT_FALSE(box.LayerInView(&near));
    EXPECT_FALSE(box.LayerInView(nullptr));
    EXPECT_GT(box.TextWidth("WWW"), box.TextWidth("W"));
}

} // namespace
} // namespace pageengine
