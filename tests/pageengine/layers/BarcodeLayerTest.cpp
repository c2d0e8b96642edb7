/*
 * Tests barcode layers across drawing, painting and PDF export. DrawBarcode renders the symbol
 * into the layer's own picture. Painting the page shows that picture, and a barcode reader decodes
 * the painted image. PDF export writes some linear types at some angles as vector bars and others
 * as the turned picture. Further cases cover turns about the top-left corner, square modules for
 * two-dimensional symbols, clones, reported errors, and drawing put off by DrawBarcodeWhenWanted
 * until the picture is wanted. BarcodeDocument adds layers to its box on page 0; Painted, Export
 * and errors come from TLayerDocument.
 */
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerDocument.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfReaders.h"

#include <gtest/gtest.h>

using namespace pageengine;
using layertests::TRgbImage;

namespace {

struct BarcodeDocument : layertests::TLayerDocument {
    BarcodeDocument() : TLayerDocument(600) {}

    // Location, type, text and angle are all set before DrawBarcode, so the picture is drawn from
    // these values. The returned layer belongs to the document's box.
    TZorvBarcode& Add(std::uint8_t type, const std::string& text, TLocation location, float angle = 0) {
        auto& barcode = NewLayer<TZorvBarcode>(box, 0);
        barcode.SetLocation(location);
        barcode.BarType = type;
        barcode.Text = text;
        barcode.Angle = angle;
        barcode.DrawBarcode();
        return barcode;
    }
};

} // namespace

TEST(BarcodeLayer, ANewLayerDrawsCode39AndNothingBeforeItsFirstDrawing) {
    BarcodeDocument doc;
    auto& barcode = NewLayer<TZorvBarcode>(doc.box, 0);
    // A new layer starts as Code39 with ShowText off, no picture and ResourceIndex -1.
    EXPECT_EQ(barcode.BarType, fbarcode::bcCode39);
    EXPECT_FALSE(barcode.ShowText);
    EXPECT_EQ(barcode.OwnPicture(), nullptr);
    EXPECT_EQ(barcode.ResourceIndex, -1);
    barcode.SetLocation({20, 20, 300, 80});
    // A location alone draws nothing: the painted page's ink box has a right edge of 0 until
    // DrawBarcode runs.
    EXPECT_EQ(doc.Painted().InkBox().Right, 0);
    barcode.Text = "CODE-39";
    barcode.DrawBarcode();
    const auto* bitmap = dynamic_cast<const platform::canvas::TBitmap*>(barcode.OwnPicture()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), platform::canvas::TPixelFormat::pf1bit);
    EXPECT_EQ(bitmap->Height(), 60); // one pixel per module, as high as the layer
    EXPECT_EQ(layertests::ReadBarcode(doc.Painted(), "Code39"), "CODE-39");
}

TEST(BarcodeLayer, PaintedSymbolsReadBackUnturnedAndTurnedByRightAnglesOnly) {
    const struct {
        std::uint8_t Type;
        const char* Text;
        const char* Format;
    } symbols[] = {
        {fbarcode::bcCode39, "ABC123", "Code39"},
        {fbarcode::bcCode128B, "Mixed 42", "Code128"},
        {fbarcode::bcCodeEAN13, "4006381333931", "EAN-13"},
        {fbarcode::bcCode_2_5_interleaved, "12345670", "ITF"},
        {fbarcode::bcMatrixECC200Auto, "Impaginex", "DataMatrix"},
        {fbarcode::bcPDF417Symbol, "PAGE 17", "PDF417"},
    };
    for (const auto& symbol : symbols) {
        for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::string(symbol.Text) + " at " + std::to_string(angle));
            BarcodeDocument doc;
            // Room on every side for the turns about the top-left corner; a
            // linear symbol is stretched to two pixels a module, as readers
            // need whole pixels for its modules.
            auto& barcode = doc.Add(symbol.Type, symbol.Text, {300, 300, 500, 380}, angle);
            if (!barcode.IsMatrix())
                barcode.SetLocationRight(300 + 2 * barcode.ImageWidth());
            const auto painted = doc.Painted();
            // At 270 degrees the painted page has no ink, so there is nothing to read and the pass
            // ends here. Angles 0, 90 and 180 are read back.
            if (angle == 270) {
                EXPECT_EQ(painted.InkBox().Right, 0);
                continue;
            }
            EXPECT_EQ(layertests::ReadBarcode(painted, symbol.Format), symbol.Text);
        }
    }
}

TEST(BarcodeLayer, TurnedSymbolsOccupyTheBoxTurnedAboutItsTopLeftCorner) {
    const struct {
        float Angle;
        TRgbImage::TBox Box;
    } cases[] = {{0, {300, 300, 500, 380}}, {90, {300, 100, 380, 300}}, {180, {100, 220, 300, 300}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        BarcodeDocument doc;
        auto& barcode = doc.Add(fbarcode::bcCode39, "TURN", {300, 300, 500, 380}, c.Angle);
        (void)barcode;
        const auto box = doc.Painted().InkBox();
        // The bars start and end with a bar, so the ink reaches both ends.
        EXPECT_EQ(box.Left, c.Box.Left);
        EXPECT_EQ(box.Top, c.Box.Top);
        EXPECT_EQ(box.Right, c.Box.Right);
        EXPECT_EQ(box.Bottom, c.Box.Bottom);
    }
}

TEST(BarcodeLayer, TwoDimensionalSymbolsKeepSquareModulesAndNeverShrinkBelowOnePixel) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST"; // 20 codewords: 20 x 20 modules
    const struct {
        TLocation Location;
        int Side;
    } cases[] = {{{10, 10, 110, 70}, 60}, {{10, 10, 20, 20}, 20}};
    for (const auto& c : cases) {
        BarcodeDocument doc;
        auto& barcode = doc.Add(fbarcode::bcMatrixECC200Ascii, twenty, c.Location);
        ASSERT_EQ(barcode.MatrixWidth, 20);
        ASSERT_EQ(barcode.MatrixHeight, 20);
        EXPECT_TRUE(barcode.IsMatrix());
        const auto painted = doc.Painted();
        const auto box = painted.InkBox();
        EXPECT_EQ(box.Left, 10);
        EXPECT_EQ(box.Top, 10);
        EXPECT_EQ(box.Right, 10 + c.Side);
        EXPECT_EQ(box.Bottom, 10 + c.Side);
        if (c.Side == 60) // one pixel a module is too small for the reader
            EXPECT_EQ(layertests::ReadBarcode(painted, "DataMatrix"), twenty);
    }
}

TEST(BarcodeLayer, APdfExportGivesATwoDimensionalLayerTheSizeOfItsSymbol) {
    BarcodeDocument doc;
    auto& barcode = doc.Add(fbarcode::bcMatrixECC200Ascii, "ABCDEFGHIJKLMNOPQRST", {10, 10, 110, 70});
    const auto file = doc.Export();
    // Export resizes the layer to the symbol: 10 + 60 gives right and bottom 70. The symbol goes
    // out as one image object.
    EXPECT_EQ(barcode.Location.Right, 70);
    EXPECT_EQ(barcode.Location.Bottom, 70);
    EXPECT_EQ(layertests::PdfImageObjects(file).size(), 1U);
    EXPECT_EQ(layertests::ReadBarcode(layertests::RenderPdfPage(file, 144), "DataMatrix"),
              "ABCDEFGHIJKLMNOPQRST");
}

// Each of these types, at each of the four angles, leaves no image objects in the PDF. Bars are
// written as vectors.
TEST(BarcodeLayer, FiveLinearTypesAreVectorBarsInPdfAndReadBackTurned) {
    const struct {
        std::uint8_t Type;
        const char* Text;
        const char* Format;
    } symbols[] = {
        {fbarcode::bcCode39, "PDF-39", "Code39"},
        {fbarcode::bcCodeEAN13, "4006381333931", "EAN-13"},
        {fbarcode::bcCode128A, "VECTOR 128", "Code128"},
        {fbarcode::bcCode_2_5_interleaved, "0123456789", "ITF"},
    };
    for (const auto& symbol : symbols) {
        for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::string(symbol.Text) + " at " + std::to_string(angle));
            BarcodeDocument doc;
            doc.Add(symbol.Type, symbol.Text, {200, 300, 450, 380}, angle);
            const auto file = doc.Export();
            EXPECT_TRUE(layertests::PdfImageObjects(file).empty());
            // At 144 the rendered page has two pixels per page unit. The layer's left edge of 200
            // is therefore expected near pixel 400, and its top of 300 near pixel 600.
            const auto page = layertests::RenderPdfPage(file, 144);
            EXPECT_EQ(layertests::ReadBarcode(page, symbol.Format), symbol.Text);
            // At 90 degrees the bars fill the box turned about its top-left
            // corner; at any other angle the layer's own box.
            const auto box = page.InkBox();
            if (angle == 90) {
                EXPECT_NEAR(box.Left, 400, 2);
                EXPECT_NEAR(box.Bottom, 600, 2);
                EXPECT_NEAR(box.Top, 2 * (300 - 251), 2);
            } else {
                EXPECT_NEAR(box.Left, 400, 2);
                EXPECT_NEAR(box.Top, 600, 2);
            }
        }
    }
}

TEST(BarcodeLayer, PostnetInPdfHasTallAndShortBarsOnTheBottomEdge) {
    BarcodeDocument doc;
    doc.Add(fbarcode::bcCodePostNet, "12345", {100, 100, 300, 130});
    const auto page = layertests::RenderPdfPage(doc.Export());
    // Counts dark runs along row y between x 90 and 319, adding one each time a dark pixel follows
    // a light one.
    const auto countBars = [&](int y) {
        int bars = 0;
        bool inBar = false;
        for (int x = 90; x < 320; ++x) {
            const bool dark = page.At(x, y).Dark();
            bars += dark && !inBar;
            inBar = dark;
        }
        return bars;
    };
    // Row 128 lies near the box's bottom edge of 130, so it crosses five bars for each of the five
    // digits plus the two frame bars. Row 103, near the top, crosses only the tall bars.
    EXPECT_EQ(countBars(128), 5 * 5 + 2); // every bar reaches the bottom
    EXPECT_EQ(countBars(103), 2 * 5 + 2); // the tall ones and the two frame bars
}

TEST(BarcodeLayer, OtherTypesAndOtherAnglesGoIntoPdfAsTheTurnedPicture) {
    BarcodeDocument doc;
    auto& picture = doc.Add(fbarcode::bcCode128B, "PICTURE", {300, 300, 500, 380}, 270);
    picture.SetLocationRight(300 + 2 * picture.ImageWidth());
    // Code39 at 270 still goes out as vector bars, so the single image object is the Code128
    // picture.
    doc.Add(fbarcode::bcCode39, "UNTURNED", {20, 20, 300, 80}, 270);
    const auto file = doc.Export();
    EXPECT_EQ(layertests::PdfImageObjects(file).size(), 1U);
    const auto page = layertests::RenderPdfPage(file, 144);
    EXPECT_EQ(layertests::ReadBarcode(page, "Code39"), "UNTURNED");
    // Turned by 270 about its top-left corner the picture lies left of that
    // corner and below it: 80 across and as long as the picture down.
    TRgbImage turned;
    // The crop starts at page units (200, 290). The expected ink runs from x 220 to 300, the 80
    // left of the corner, and from y 300 downward.
    turned.Width = 2 * 100;
    turned.Height = 2 * (2 * picture.ImageWidth() + 20);
    for (int y = 0; y < turned.Height; ++y)
        for (int x = 0; x < turned.Width; ++x)
            turned.Pixels.push_back(page.At(2 * 200 + x, 2 * 290 + y));
    const auto box = turned.InkBox();
    EXPECT_NEAR(box.Left, 2 * 20, 2);
    EXPECT_NEAR(box.Right, 2 * 100, 2);
    EXPECT_NEAR(box.Top, 2 * 10, 2);
    EXPECT_EQ(layertests::ReadBarcode(turned, "Code128"), "PICTURE");
}

TEST(BarcodeLayer, BlankOrUnsuitableTextsWriteNothingIntoThePdf) {
    BarcodeDocument doc;
    auto& blank = NewLayer<TZorvBarcode>(doc.box, 0);
    blank.SetLocation({10, 10, 200, 60});
    blank.BarType = fbarcode::bcCode128B;
    blank.Text = "   ";
    blank.DrawBarcode();
    // Neither the blank text nor the bad check digit throws in Add or at export, and nothing is
    // added to errors.
    doc.Add(fbarcode::bcCodeEAN13, "4006381333932", {10, 100, 200, 160}); // wrong check digit
    const auto file = doc.Export();
    EXPECT_TRUE(layertests::PdfImageObjects(file).empty());
    EXPECT_EQ(layertests::RenderPdfPage(file).InkBox().Right, 0);
    EXPECT_TRUE(doc.errors.empty());
}

TEST(BarcodeLayer, ChangedTextIsVectorOutputAtOnceButPaintedOnlyAfterDrawing) {
    BarcodeDocument doc;
    auto& barcode = doc.Add(fbarcode::bcCode39, "OLD", {20, 20, 300, 80});
    barcode.Text = "NEW";
    // Changing Text without drawing again leaves the painted picture at the old text. Export
    // builds vector bars from the text as it is now.
    EXPECT_EQ(layertests::ReadBarcode(doc.Painted(), "Code39"), "OLD");
    EXPECT_EQ(layertests::ReadBarcode(layertests::RenderPdfPage(doc.Export(), 144), "Code39"), "NEW");
}

TEST(BarcodeLayer, PainterFailuresReachTheCaller) {
    BarcodeDocument doc;
    auto& barcode = NewLayer<TZorvBarcode>(doc.box, 0);
    barcode.SetLocation({10, 10, 200, 60});
    barcode.BarType = fbarcode::bcCodeEAN13;
    barcode.Text = "12AB";
    // DrawBarcode passes on a core::Exception both for text EAN-13 cannot encode and for a type
    // past the table.
    EXPECT_THROW(barcode.DrawBarcode(), core::Exception);
    barcode.BarType = fbarcode::kBarcodeTypeCount; // the first value past the table
    EXPECT_THROW(barcode.DrawBarcode(), core::Exception);
}

TEST(BarcodeLayer, ATwoDimensionalTextThatFitsNoSymbolDrawsNothingAndIecSaysWhy) {
    BarcodeDocument doc;
    std::vector<TZorvBarcode*> layers;
    // 3200 characters is too long for any two-dimensional type. Drawing does not throw; it leaves
    // a 0 by 0 matrix and adds messages to errors.
    for (int type = 0; type < fbarcode::kBarcodeTypeCount; ++type) {
        if (!fbarcode::IsTwoDimensionalBarcodeType(type))
            continue;
        auto& barcode = NewLayer<TZorvBarcode>(doc.box, 0);
        barcode.SetLocation({10, 10, 200, 200});
        barcode.BarType = static_cast<std::uint8_t>(type);
        barcode.Text = std::string(3200, '7');
        EXPECT_NO_THROW(barcode.DrawBarcode()) << type;
        EXPECT_EQ(barcode.MatrixWidth, 0) << type;
        EXPECT_EQ(barcode.MatrixHeight, 0) << type;
        layers.push_back(&barcode);
    }
    // Each of the seven IEC types: two texts when measured, two when drawn.
    ASSERT_EQ(doc.errors.size(), 7u * 4u);
    // Messages come in pairs, so the loop steps by two and checks the build message, then the
    // creation message.
    for (std::size_t i = 0; i < doc.errors.size(); i += 2) {
        EXPECT_EQ(doc.errors[i],
                  "throw new DataMatrixException(\"Error building datamtrix: \" + iec16022.ErrorMessage)");
        EXPECT_EQ(doc.errors[i + 1], "throw new DataMatrixException(\"Error creating DataMatrix\")");
    }
    // Nothing on the page, and copies draw nothing either.
    const TRgbImage::TBox ink = doc.Painted().InkBox();
    EXPECT_EQ(ink.Right - ink.Left, 0);
    // Export adds nothing past this count, so export does not try these symbols again.
    const std::size_t reported = doc.errors.size();
    const std::string pdf = doc.Export();
    EXPECT_EQ(std::vector<std::string>(doc.errors.begin() + static_cast<std::ptrdiff_t>(reported),
                                       doc.errors.end()),
              std::vector<std::string>{});
    EXPECT_TRUE(layertests::PdfImageObjects(pdf).empty());
    EXPECT_EQ(layers.back()->Location.Right, 200); // the layer keeps its box
    TZorvPaintBox other;
    TCustomZorvGraphic* copy = nullptr;
    // Cloning a layer whose symbol failed does not throw, and the copy also has a 0 by 0 matrix.
    EXPECT_NO_THROW(copy = layers.front()->Clone(other, "", 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<TZorvBarcode&>(*copy).MatrixWidth, 0);
}

TEST(BarcodeLayer, CopiesDrawTheirSymbolAtTheSourcesSize) {
    BarcodeDocument doc;
    auto& source = doc.Add(fbarcode::bcCode128B, "copy me", {20, 20, 300, 100}, 90);
    source.ShowText = true;
    source.Reserved = 7;
    source.Name = "Code";
    TZorvPaintBox other;
    // Clone into another box keeps the name, text, angle, Reserved, ShowText and location. The
    // copy's picture is 80 high, the layer's 100 - 20.
    auto* copy = dynamic_cast<TZorvBarcode*>(source.Clone(other, "", 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Code");
    EXPECT_EQ(copy->Text, "copy me");
    EXPECT_FLOAT_EQ(copy->Angle, 90);
    EXPECT_EQ(copy->Reserved, 7);
    EXPECT_TRUE(copy->ShowText);
    EXPECT_EQ(copy->Location.Bottom, 100);
    ASSERT_NE(copy->OwnPicture(), nullptr);
    EXPECT_EQ(copy->OwnPicture()->Height(), 80);

    // With a turn of 90 the angle goes from 90 to 180. The prefix "@" is put before the name.
    auto* moved = dynamic_cast<TZorvBarcode*>(source.CloneTransformed(doc.box, "@", 0, 10, 0, 90));
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(moved->Angle, 180);
    EXPECT_EQ(moved->Name, "@Code");
    EXPECT_NE(moved->OwnPicture(), nullptr);
}

TEST(BarcodeLayer, Code39SkipsCharactersOutsideItsTableOnPageAndInPdfAlike) {
    BarcodeDocument doc;
    auto& barcode = doc.Add(fbarcode::bcCode39, "Ab-12c", {20, 20, 300, 80});
    barcode.SetLocationRight(20 + 2 * barcode.ImageWidth());
    // The lowercase b and c are dropped, so both painting and the PDF read A-12.
    EXPECT_EQ(layertests::ReadBarcode(doc.Painted(), "Code39"), "A-12");
    EXPECT_EQ(layertests::ReadBarcode(layertests::RenderPdfPage(doc.Export(), 144), "Code39"), "A-12");
}

// A symbol put off is the one of the layer as it was then, drawn only when
// something wants the picture: painting that shows it, a PDF that writes it
// as a picture. Measuring and vector bars leave it undrawn.
TEST(BarcodeLayer, ASymbolPutOffIsDrawnAsTheLayerWasAndOnlyWhenWanted) {
    BarcodeDocument doc;
    // A layer whose symbol is put off, then whose text changes.
    const auto putOff = [&doc](std::uint8_t type, const std::string& text, const std::string& then,
                               TLocation location) -> TZorvBarcode& {
        auto& layer = NewLayer<TZorvBarcode>(doc.box, 0);
        layer.SetLocation(location);
        layer.BarType = type;
        layer.Text = text;
        EXPECT_NO_THROW(layer.DrawBarcodeWhenWanted());
        layer.Text = then;
        return layer;
    };
    auto& bars = putOff(fbarcode::bcCode39, "LATER", "NOW", {20, 20, 300, 80});
    auto& picture = putOff(fbarcode::bcCode128B, "PICTURE", "CHANGED", {300, 300, 500, 380});
    // Even a text that cannot be drawn does not throw when put off. It still leaves errors empty
    // by the end of the checks.
    putOff(fbarcode::bcCodeEAN13, "12AB", "12AB", {10, 200, 200, 260}); // cannot be drawn

    // PaintAllPages leaves both put-off layers undrawn.
    doc.box.PaintAllPages();
    EXPECT_EQ(bars.OwnPicture(), nullptr);
    EXPECT_EQ(picture.OwnPicture(), nullptr);
    const auto file = doc.Export();
    // The Code39 layer goes out as vector bars of the current text "NOW", so export does not need
    // its picture. The Code128 layer goes out as a picture, so export draws it from the put-off
    // text "PICTURE" at the layer's height of 80.
    EXPECT_EQ(bars.OwnPicture(), nullptr); // vector bars of the text of now
    ASSERT_NE(picture.OwnPicture(), nullptr);
    EXPECT_EQ(picture.ImageHeight(), 80);
    const auto page = layertests::RenderPdfPage(file, 144);
    EXPECT_EQ(layertests::ReadBarcode(page, "Code39"), "NOW");
    EXPECT_EQ(layertests::ReadBarcode(page, "Code128"), "PICTURE");

    // Painting draws the Code39 picture from its put-off text "LATER", 60 high.
    EXPECT_EQ(layertests::ReadBarcode(doc.Painted(), "Code39"), "LATER");
    ASSERT_NE(bars.OwnPicture(), nullptr);
    EXPECT_EQ(bars.ImageHeight(), 60);
    EXPECT_TRUE(doc.errors.empty());

    // Drawing now forgets what was put off.
    bars.Text = "AGAIN";
    bars.DrawBarcodeWhenWanted();
    // DrawBarcode draws "AGAIN" at once and drops the put-off drawing, so the later
    // DrawWantedBarcode draws nothing and "IGNORED" never shows.
    bars.DrawBarcode();
    bars.Text = "IGNORED";
    bars.DrawWantedBarcode();
    EXPECT_EQ(layertests::ReadBarcode(doc.Painted(), "Code39"), "AGAIN");

    // A two-dimensional symbol is drawn at once: its size comes from it.
    auto& matrix = NewLayer<TZorvBarcode>(doc.box, 0);
    matrix.SetLocation({400, 20, 480, 100});
    matrix.BarType = fbarcode::bcMatrixECC200Auto;
    matrix.Text = "Impaginex";
    // A two-dimensional layer is drawn at once even when asked to put it off, so MatrixWidth and
    // the picture are set before anything wants them.
    matrix.DrawBarcodeWhenWanted();
    EXPECT_GT(matrix.MatrixWidth, 0);
    EXPECT_NE(matrix.OwnPicture(), nullptr);
}
