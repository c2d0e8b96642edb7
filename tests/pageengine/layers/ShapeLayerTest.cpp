/*
 * Tests the shape layer by painting it and exporting it to PDF, then sampling pixels of the
 * painted bitmap and of the page rendered back from the PDF. ShapeDocument adds figures to page 0
 * with a black pen and, on request, a solid red brush. Most tests build a fresh document, add a
 * few layers and compare Painted() with Exported() at chosen coordinates. The edge table drives
 * one check per line figure at the midpoint of each side of its box. The last test places text and
 * shape layers at extreme coordinates and runs every output path without checking the result.
 */
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerDocument.h"
#include "pageengine/layers/shape/ZorvShape.h"

#include <gtest/gtest.h>

using namespace pageengine;
using layertests::TRgbImage;
using platform::canvas::clBlack;
using platform::canvas::TBrushStyle;

namespace {

// Pure red and green, matched by Near with its default tolerance of 12 per channel.
constexpr platform::canvas::TColor kRed = platform::canvas::RGB(255, 0, 0);
constexpr platform::canvas::TColor kGreen = platform::canvas::RGB(0, 255, 0);

// The 400 is handed to TLayerDocument; every figure placed here lies between 0 and 300 on both
// axes.
struct ShapeDocument : layertests::TLayerDocument {
    ShapeDocument() : TLayerDocument(400) {}

    // The location is set before the figure. Without solidRed the brush keeps its default clear
    // style, as the first test checks, so only the outline shows. The layer is returned so a test
    // can change its angle, curve or pen afterwards.
    TZorvShape& Add(std::uint8_t figure, TLocation location, bool solidRed = false) {
        auto& shape = NewLayer<TZorvShape>(box, 0);
        shape.SetLocation(location);
        shape.SetShapeType(figure);
        shape.Pen().SetColor(clBlack);
        if (solidRed) {
            shape.Brush().SetColor(kRed);
            shape.Brush().SetStyle(TBrushStyle::bsSolid);
        }
        return shape;
    }

    // Renders the first page at the default 72 dpi, so one pixel is one page unit and a PDF pixel
    // can be compared with the painted pixel at the same coordinates.
    TRgbImage Exported() { return layertests::RenderPdfPage(Export()); }
};

// Which sides of the box (10, 10, 60, 40) a line figure strokes.
struct EdgeCase {
    std::uint8_t Figure;
    bool Left, Top, Right, Bottom;
};

// Figures 0 to 13 in order: the four single sides, the four two-sided corners, the two pairs of
// opposite sides, then the four three-sided frames, each row naming the sides expected dark.
constexpr EdgeCase kEdgeCases[] = {
    {0, true, false, false, false}, {1, false, false, false, true}, {2, false, false, true, false},
    {3, false, true, false, false}, {4, true, true, false, false},  {5, true, false, false, true},
    {6, false, true, true, false},  {7, false, false, true, true},  {8, false, true, false, true},
    {9, true, false, true, false},  {10, true, true, true, false},  {11, false, true, true, true},
    {12, true, false, true, true},  {13, true, true, false, true},
};

} // namespace

// The defaults are a rectangle, a clear brush and a 10 x 10 curve. The outline of (10, 10, 60, 40)
// falls on columns 10 and 59 and rows 10 and 39, so right and bottom are exclusive for this
// figure, and the centre (35, 25) stays white.
TEST(ShapeLayer, ANewShapeIsAnOutlinedRectangleWithoutFill) {
    ShapeDocument doc;
    // NewLayer is called directly rather than through Add, so the pen and brush keep the layer's
    // own defaults.
    auto& shape = NewLayer<TZorvShape>(doc.box, 0);
    shape.SetLocation({10, 10, 60, 40});
    EXPECT_EQ(shape.ShapeType(), sfRectangle);
    EXPECT_EQ(shape.Brush().Style(), TBrushStyle::bsClear);
    EXPECT_EQ(shape.CurveWidth, 10);
    EXPECT_EQ(shape.CurveHeight, 10);
    const auto image = doc.Painted();
    EXPECT_TRUE(image.At(10, 25).Dark());
    EXPECT_TRUE(image.At(59, 25).Dark());
    EXPECT_TRUE(image.At(35, 10).Dark());
    EXPECT_TRUE(image.At(35, 39).Dark());
    EXPECT_TRUE(image.At(35, 25).White());
    EXPECT_TRUE(image.At(60, 25).White()); // the right edge is left out
}

// For every figure, the page is first filled with the red brush over the whole box and then
// stroked on the listed sides. The PDF draws the strokes alone.
TEST(ShapeLayer, LineFiguresFillTheirBoxThenStrokeTheirSidesOnPageButOnlyTheSidesInPdf) {
    for (const auto& c : kEdgeCases) {
        SCOPED_TRACE("figure " + std::to_string(c.Figure));
        ShapeDocument doc;
        doc.Add(c.Figure, {10, 10, 60, 40}, true);
        const auto painted = doc.Painted();
        const auto pdf = doc.Exported();
        ASSERT_GT(pdf.Width, 0);
        EXPECT_TRUE(painted.At(30, 25).Near(255, 0, 0)); // the filled box
        EXPECT_TRUE(pdf.At(30, 25).White());             // no background in PDF
        // Right and bottom are sampled at 60 and 40, the box's outer coordinates. Unlike the
        // rectangle outline in the first test, which ends at 59 and 39, a line figure's stroke
        // lands there.
        const struct {
            bool Expected;
            int X, Y;
        } sides[] = {{c.Left, 10, 25}, {c.Top, 35, 10}, {c.Right, 60, 25}, {c.Bottom, 35, 40}};
        for (const auto& side : sides) {
            EXPECT_EQ(painted.At(side.X, side.Y).Dark(), side.Expected)
                << "painted " << side.X << "," << side.Y;
            // The PDF line of width 1 is centred on the edge.
            const bool pdfDark = pdf.At(side.X, side.Y).Dark() || pdf.At(side.X - 1, side.Y - 1).Dark();
            // A side counts as dark in the PDF if either the edge pixel or its up-left neighbour
            // is dark, because the half unit on either side of the edge may be rasterised into
            // either pixel.
            EXPECT_EQ(pdfDark, side.Expected) << "pdf " << side.X << "," << side.Y;
        }
    }
}

// The rising diagonal runs bottom-left to top-right through (60, 60) and (30, 90), leaving (30,
// 30) white. The falling one runs top-left to bottom-right through (250, 60) and (220, 30),
// leaving (220, 90) white.
TEST(ShapeLayer, DiagonalsRunBetweenOppositeCorners) {
    ShapeDocument doc;
    doc.Add(sfRisingDiagonal, {10, 10, 110, 110});
    doc.Add(sfFallingDiagonal, {200, 10, 300, 110});
    const auto image = doc.Painted();
    EXPECT_TRUE(image.At(60, 60).Dark());
    EXPECT_TRUE(image.At(30, 90).Dark());
    EXPECT_TRUE(image.At(30, 30).White());
    EXPECT_TRUE(image.At(250, 60).Dark());
    EXPECT_TRUE(image.At(220, 30).Dark());
    EXPECT_TRUE(image.At(220, 90).White());
}

TEST(ShapeLayer, OnlyARightAngleTurnsTheBoxAndTheFigureStaysUpright) {
    ShapeDocument doc;
    auto& turned = doc.Add(sfRectangle, {10, 200, 110, 250});
    // The 101 x 51 box is turned about its top-left corner (10, 200), which becomes the
    // bottom-left of an upright rectangle. Its width rises from y 200 to 100 and its height runs
    // right from x 10 to 60.
    turned.Angle = 90;
    const auto image = doc.Painted();
    // The rectangle from (10, 100) to (60, 200).
    EXPECT_TRUE(image.At(10, 150).Dark());
    EXPECT_TRUE(image.At(59, 150).Dark());
    EXPECT_TRUE(image.At(35, 100).Dark());
    EXPECT_TRUE(image.At(35, 199).Dark());
    EXPECT_TRUE(image.At(90, 200).White());
    EXPECT_EQ(image.InkBox().Left, 10);
    EXPECT_EQ(image.InkBox().Top, 100);
    EXPECT_EQ(image.InkBox().Right, 60);
    EXPECT_EQ(image.InkBox().Bottom, 200);
    const auto pdf = doc.Exported();
    // The PDF may put the top edge on row 100 or on the row above it.
    EXPECT_TRUE(pdf.At(35, 100).Dark() || pdf.At(35, 99).Dark());
    EXPECT_TRUE(pdf.At(90, 200).White());

    // Any angle other than a right angle paints the box unturned, so the ink returns to top 200
    // and right 110.
    turned.Angle = 45;
    const auto unturned = doc.Painted().InkBox();
    EXPECT_EQ(unturned.Top, 200);
    EXPECT_EQ(unturned.Right, 110);
}

// The layer is 101 x 51 counting both edges. The diameter is the shorter side, 51, centred across
// the width: left = 10 + (101 - 51) / 2 = 35 and right = 35 + 51 = 86, with top 10 and bottom 61
// as exclusive ink bounds.
TEST(ShapeLayer, ACircleTakesTheShorterSideAndIsCentredAcross) {
    ShapeDocument doc;
    doc.Add(sfCircle, {10, 10, 110, 60}); // 101 x 51 layer
    const auto box = doc.Painted().InkBox();
    EXPECT_EQ(box.Left, 35);
    EXPECT_EQ(box.Right, 86);
    EXPECT_EQ(box.Top, 10);
    EXPECT_EQ(box.Bottom, 61);
    const auto pdf = doc.Exported().InkBox();
    EXPECT_NEAR(pdf.Left, 35, 2);
    EXPECT_NEAR(pdf.Right, 86, 2);
}

TEST(ShapeLayer, RoundedCornersUseTheCurveOnPageAndItsHeightInPdf) {
    ShapeDocument doc;
    auto& shape = doc.Add(sfRoundRect, {10, 10, 110, 110}, true);
    // On the page the corner ellipse is CurveWidth by CurveHeight. The PDF takes CurveHeight alone
    // as the radius, so (16, 16) is white there but red on the page.
    shape.CurveWidth = 2;
    shape.CurveHeight = 60;
    // A corner ellipse 2 wide leaves the painted corner all but square.
    const auto image = doc.Painted();
    EXPECT_TRUE(image.At(12, 12).Near(255, 0, 0));
    EXPECT_TRUE(image.At(60, 60).Near(255, 0, 0));
    const auto pdf = doc.Exported();
    // A radius of 60 is cut to half the side (about 50): the corner is round.
    EXPECT_TRUE(pdf.At(16, 16).White());
    EXPECT_TRUE(pdf.At(60, 60).Near(255, 0, 0));
    EXPECT_TRUE(pdf.At(60, 12).Near(255, 0, 0));
}

// The cylinder, parallelogram and diamond fill red on the page and the arc draws in black. Figure
// 24 paints nothing even with a red brush. None of them reaches the PDF page, and none raises an
// error.
TEST(ShapeLayer, FiguresWithoutPdfFormAndUnknownFiguresLeaveNoTraceThere) {
    ShapeDocument doc;
    doc.Add(sfCylinder, {10, 10, 90, 90}, true);
    doc.Add(sfParallelogram, {110, 10, 190, 90}, true);
    doc.Add(sfDiamond, {210, 10, 290, 90}, true);
    doc.Add(sfArc, {10, 110, 90, 190});
    doc.Add(24, {110, 110, 190, 190}, true);
    const auto image = doc.Painted();
    EXPECT_TRUE(image.At(50, 50).Near(255, 0, 0));
    EXPECT_TRUE(image.At(150, 50).Near(255, 0, 0));
    EXPECT_TRUE(image.At(250, 50).Near(255, 0, 0));
    EXPECT_TRUE(image.At(212, 12).White()); // outside the diamond
    EXPECT_TRUE(image.At(150, 150).White());
    // The arc: three quarters of the ellipse in (10, 150, 50, 190), open at the top.
    bool arcInk = false;
    // The arc's bottom row, 189, is scanned for any dark pixel instead of testing one point,
    // because the exact column where the curve touches it depends on rasterisation.
    for (int x = 10; x < 50; ++x)
        arcInk = arcInk || image.At(x, 189).Dark();
    EXPECT_TRUE(arcInk);
    EXPECT_TRUE(image.At(30, 150).White());
    const auto pdf = doc.Exported();
    // InkBox returns all zeros for a white image, so a Right of 0 means nothing was drawn.
    EXPECT_EQ(pdf.InkBox().Right, 0) << "the PDF page is blank";
    EXPECT_TRUE(doc.errors.empty());
}

// With psClear nothing paints on the page, yet the PDF still strokes the top edge, its ink
// reaching beyond x 100.
TEST(ShapeLayer, AClearPenHidesPaintedLinesButNotPdfLines) {
    ShapeDocument doc;
    auto& shape = doc.Add(sfTopEdge, {10, 10, 110, 60});
    shape.Pen().SetStyle(platform::canvas::TPenStyle::psClear);
    EXPECT_EQ(doc.Painted().InkBox().Right, 0);
    EXPECT_GT(doc.Exported().InkBox().Right, 100);
}

// A 3-unit black pen outlines the red rectangle at its left edge, x 10. The green ellipse has a
// clear pen, so nothing dark appears at its left edge, x 150; x 151 may be green or white
// depending on where the curve falls.
TEST(ShapeLayer, ARectangleInPdfIsFilledWithTheBrushAndOutlinedWithThePen) {
    ShapeDocument doc;
    auto& filled = doc.Add(sfRectangle, {10, 10, 110, 60}, true);
    filled.Pen().SetWidth(3);
    auto& fillOnly = doc.Add(sfEllipse, {150, 10, 250, 60});
    fillOnly.Brush().SetColor(kGreen);
    fillOnly.Brush().SetStyle(TBrushStyle::bsSolid);
    fillOnly.Pen().SetStyle(platform::canvas::TPenStyle::psClear);
    const auto pdf = doc.Exported();
    EXPECT_TRUE(pdf.At(60, 35).Near(255, 0, 0));
    EXPECT_TRUE(pdf.At(10, 35).Dark());
    EXPECT_TRUE(pdf.At(200, 35).Near(0, 255, 0));
    EXPECT_TRUE(pdf.At(151, 35).Near(0, 255, 0) || pdf.At(151, 35).White()); // no outline
    EXPECT_FALSE(pdf.At(150, 35).Dark());
}

// Clone into another paint box keeps the name, figure, curves, brush and location, resets Angle to
// 0, and adds exactly one layer to page 0 of the target.
TEST(ShapeLayer, CopiesKeepTheirSizeAndFigureButStartUnturned) {
    ShapeDocument doc;
    auto& source = doc.Add(sfRoundRect, {10, 20, 110, 220}, true);
    source.CurveWidth = 7;
    source.CurveHeight = 9;
    source.Angle = 90;
    source.Name = "Frame";
    TZorvPaintBox other;
    auto* copy = dynamic_cast<TZorvShape*>(source.Clone(other, "", 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Frame");
    EXPECT_EQ(copy->ShapeType(), sfRoundRect);
    EXPECT_EQ(copy->CurveWidth, 7);
    EXPECT_EQ(copy->CurveHeight, 9);
    EXPECT_EQ(copy->Angle, 0);
    EXPECT_EQ(copy->Brush().Color(), kRed);
    EXPECT_EQ(copy->Location.Bottom, 220);
    EXPECT_EQ(other.Page(0).Count(), 1);

    // CloneTransformed prefixes the name with "@001@", takes the given angle of 30 and moves the
    // corner by (5, 7), keeping the layer's width and height between the new corners.
    auto* moved = dynamic_cast<TZorvShape*>(source.CloneTransformed(doc.box, "@001@", 0, 5, 7, 30));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Name, "@001@Frame");
    EXPECT_FLOAT_EQ(moved->Angle, 30);
    // Right and bottom lie the layer's width and height from the moved corner.
    EXPECT_NEAR(moved->Location.Right - moved->Location.Left, source.LayerWidth(), 1e-4);
    EXPECT_NEAR(moved->Location.Bottom - moved->Location.Top, source.LayerHeight(), 1e-4);
}

// Layers placed far outside any page (a damaged document file, a script) are
// painted, exported and turned without an integer overflowing: the sanitizer
// build checks every computation on the way.
TEST(LayerGeometry, HugeCoordinatesAreClampedOrComputedWide) {
    // Both 2147483647 and -2147483648 are the 32-bit int limits; the other values lie beyond them.
    layertests::TLayerDocument doc(200);
    const double far[] = {3e9, -3e9, 1e15, -1e15, 2147483647.0, -2147483648.0};
    for (const double at : far) {
        for (unsigned char alignment = 0; alignment < 4; ++alignment) {
            auto& text = pageengine::NewLayer<pageengine::TZorvGraphicText>(doc.box, 0);
            text.SetText("uno due tre");
            text.Alignment = alignment;
            // The corners are swapped, so the box runs backwards on both axes and may be huge.
            text.SetLocation({at, at, -at, -at});
        }
        // Shape types 0 to 5, each 50 units wide, starting at the far x and turned 30 degrees.
        for (int shape = 0; shape < 6; ++shape) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvShape>(doc.box, 0);
            layer.SetShapeType(static_cast<std::uint8_t>(shape));
            layer.SetLocation({at, 0, at + 50, 50});
            layer.Angle = 30;
        }
        auto& wide = pageengine::NewLayer<pageengine::TZorvGraphicText>(doc.box, 0);
        wide.SetText("largo");
        wide.Alignment = pageengine::TZorvGraphicText::taCenter;
        // A centred text whose box spans from -at to at, so its centre sits near 0 while its width
        // is enormous.
        wide.SetLocation({-at, 10, at, 30});
    }
    // Painting, PDF export, TIFF and fax output all run over these layers; none of the results is
    // checked.
    doc.Painted();
    doc.Export();
    doc.box.TIFF(0, 0, 50, doc.folder / "far.tif");
    doc.box.Fax(0, 0, doc.folder / "far.apf");
}
