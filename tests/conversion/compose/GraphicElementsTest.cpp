// Shape, image and barcode elements of a template become layers of the
// composed page, named and placed as text elements are.
#include "ComposeSupport.h"
#include "fbarcode/BarcodeTypes.h"
#include "pageengine/PictureText.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfReaders.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>
#include <sstream>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using namespace pageengine;
namespace pc = platform::canvas;

// A shared picture of 40 x 30 pixels as the template carries it.
std::string SharedPicture() {
    // The template carries the picture as text inside an __rs element, and image elements bind to
    // it by RI. It is the only one here, so 0 is the only index that binds.
    auto bitmap = std::make_unique<pc::TBitmap>();
    bitmap->SetSize(40, 30);
    platform::picture::TPicture picture;
    picture.SetGraphic(std::move(bitmap));
    return "<__rs T=\"" + PictureToText(&picture) + "\"/>";
}

// A fixed rectangle from 20,0 to 120,12, with style codes that the first test expects to read back
// as an ellipse, a cross brush, a dotted pen and XOR mode.
std::string Shape(const std::string& kind, const std::string& name, const std::string& extra) {
    return "<" + kind + " N=\"" + name +
           "\" SH=\"18\" T=\"0\" L=\"20\" R=\"120\" B=\"12\" BC=\"255\" BS=\"6\" PC=\"65280\" PS=\"2\" "
           "PM=\"14\" PW=\"3\" " +
           extra + "/>";
}

// The rectangle runs from 300,50 to 500,80; ri picks the shared picture.
std::string Image(const std::string& kind, const std::string& name, int ri, const std::string& extra) {
    return "<" + kind + " N=\"" + name + "\" RI=\"" + std::to_string(ri) +
           "\" T=\"50\" L=\"300\" R=\"500\" B=\"80\" " + extra + "/>";
}

// The text comes from page line st, columns sl to sr inclusive; the rectangle runs from 40,900 to
// 440,960.
std::string Barcode(const std::string& kind, const std::string& name, int st, int sl, int sr,
                    const std::string& extra = "") {
    return "<" + kind + " N=\"" + name + "\" A=\"0\" T=\"900\" L=\"40\" R=\"440\" B=\"960\" ST=\"" +
           std::to_string(st) + "\" SL=\"" + std::to_string(sl) + "\" SR=\"" + std::to_string(sr) +
           "\" SB=\"0\" FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"0\" FS=\"10\" " + extra + "/>";
}

// A detail area from 100 to 200 with ten rows, 10 apart, from page row 1.
const std::string kArea =
    "<__dt T=\"100\" L=\"0\" R=\"700\" B=\"200\" ST=\"1\" SL=\"0\" SR=\"80\" SB=\"10\"/>";

// Looks only on page 0; returns null when the name is absent or the layer is of another kind.
template <class Kind> Kind* LayerOf(const TZorvPaintBox& box, const std::string& name) {
    const int index = box.LayerIndexOfNamePage(0, name);
    return index < 0 ? nullptr : dynamic_cast<Kind*>(&box.Layer(0, index));
}

// What zxing-cpp reads as Code 39 from grey pixels.
std::string ReadCode39(const std::vector<std::uint8_t>& grey, int width, int height) {
    ZXing::DecodeHints hints;
    // Only Code 39 is searched, using the slower, more thorough scan.
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    hints.setTryHarder(true);
    const auto result = ZXing::ReadBarcode({grey.data(), width, height, ZXing::ImageFormat::Lum}, hints);
    // On failure it returns a marker string that no expected text equals.
    return result.isValid() ? result.text() : "(unreadable)";
}

// What zxing-cpp reads from a barcode layer's symbol, drawn as it is first
// wanted, given a white margin.
std::string DecodeCode39(TZorvBarcode& layer) {
    // The symbol is drawn here first; OwnPicture is still checked, since drawing may leave no
    // picture.
    layer.DrawWantedBarcode();
    if (layer.OwnPicture() == nullptr)
        return "(no symbol)";
    const auto* bitmap = dynamic_cast<const pc::TBitmap*>(layer.OwnPicture()->Graphic());
    if (bitmap == nullptr || bitmap->Width() == 0)
        return "(no symbol)";
    // Each pixel column is doubled and a 20-pixel white margin is added on every side, so a 100 x
    // 30 symbol becomes a 240 x 70 image.
    constexpr int margin = 20, scale = 2;
    const int width = bitmap->Width() * scale + 2 * margin, height = bitmap->Height() + 2 * margin;
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width() * scale; ++x)
            if ((bitmap->Pixel(x / scale, y) & 0xFFFFFF) == 0)
                grey[static_cast<std::size_t>(y + margin) * width + x + margin] = 0;
    return ReadCode39(grey, width, height);
}

// What zxing-cpp reads on the first page of a PDF rendered by poppler.
std::string DecodePdfCode39(const std::string& file) {
    const std::string prefix = file + ".page";
    // Renders only page 1, at 144 dpi, as one greyscale file named prefix plus .pgm.
    pdfreaders::RunTool(
        {"pdftoppm", "-r", "144", "-gray", "-f", "1", "-l", "1", "-singlefile", file, prefix});
    std::istringstream in(pdfreaders::ReadFile(prefix + ".pgm"));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Skips the single whitespace byte between the header and the raw pixels.
    in.get();
    // Only binary greymaps with one byte per pixel and a real size are read.
    if (magic != "P5" || maxValue != 255 || width <= 0 || height <= 0)
        return "(no page)";
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
    // A short read leaves the stream failed, which is reported instead of decoding a partial
    // image.
    return in ? ReadCode39(grey, width, height) : "(short page)";
}

// Line i reads "RIGA i COD-nn" with nn equal to eleven times i, so columns 7 to 12 hold COD-11 to
// COD-44.
std::vector<std::string> Page(const std::string& first) {
    std::vector<std::string> lines{first};
    for (int i = 1; i <= 4; ++i)
        lines.push_back("RIGA " + std::to_string(i) + " COD-" + std::to_string(i * 11));
    return lines;
}

TEST(GraphicElements, PageAndDetailElementsBecomeLayersWithTheirValues) {
    Engine e;
    e.engine->IsMain = false; // the document keeps its page
    // Five rows per page: the first line plus four detail lines.
    e.Convert(Composed(SharedPicture() + kArea + Shape("__s", "Cornice", "A=\"90\"") +
                           Image("__i", "Logo", 0, "TR=\"40\" A=\"0\"") + Barcode("__b", "Codice", 0, 2, 9) +
                           Shape("__sd", "Riga", "RT=\"1\" OF=\"3\"") + Image("__id", "Foto", 0, "RT=\"1\"") +
                           Barcode("__bd", "Articolo", 0, 7, 12, "RT=\"1\" OF=\"5\""),
                       5),
              Page("N.ABC123/45 resto"));
    ASSERT_EQ(e.box.PagesCount(), 1) << ::testing::PrintToString(e.service.Lines);

    auto* shape = LayerOf<TZorvShape>(e.box, "Cornice");
    ASSERT_NE(shape, nullptr);
    // TLocation lists left, top, right and bottom, matching the template's L, T, R and B.
    EXPECT_EQ(shape->Location, (TLocation{20, 0, 120, 12}));
    EXPECT_EQ(shape->ShapeType(), sfEllipse);
    EXPECT_EQ(shape->Angle, 90.0f);
    EXPECT_EQ(shape->DragCursor, crDrag);
    EXPECT_EQ(shape->NoDragCursor, crNoDrop);
    const auto& pen = shape->Pen();
    const auto& brush = shape->Brush();
    EXPECT_EQ(brush.Color(), 255u);
    EXPECT_EQ(brush.Style(), pc::TBrushStyle::bsCross);
    EXPECT_EQ(pen.Color(), 65280u);
    EXPECT_EQ(pen.Style(), pc::TPenStyle::psDot);
    EXPECT_EQ(pen.Mode(), pc::TPenMode::pmXor);
    EXPECT_EQ(pen.Width(), 3);

    // The picture is bound, yet the layer keeps the template's rectangle.
    const auto* image = LayerOf<TZorvImage>(e.box, "Logo");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ResourceIndex, 0);
    EXPECT_NE(image->ShownPicture(), nullptr);
    EXPECT_EQ(image->Transparency, 40);
    EXPECT_EQ(image->Location, (TLocation{300, 50, 500, 80}));

    auto* barcode = LayerOf<TZorvBarcode>(e.box, "Codice");
    ASSERT_NE(barcode, nullptr);
    // Columns 2 to 9 of "N.ABC123/45 resto" give "ABC123/4".
    EXPECT_EQ(barcode->Text, "ABC123/4");
    EXPECT_EQ(barcode->BarType, fbarcode::bcCode39);
    EXPECT_EQ(barcode->Location, (TLocation{40, 900, 440, 960}));
    EXPECT_EQ(DecodeCode39(*barcode), "ABC123/4");

    // Detail rows 0 to 3 lie on the page (rows 1 to 4), 10 apart from 100.
    for (int row = 0; row < 4; ++row) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "@%03d@", row);
        // Each detail layer takes the row top plus its OF and keeps its template height: the shape
        // is 12 high with OF 3, the image 30 high, and the barcode 60 high with OF 5.
        const double top = 100 + row * 10;
        const auto* rowShape = LayerOf<TZorvShape>(e.box, prefix + std::string("Riga"));
        ASSERT_NE(rowShape, nullptr) << prefix;
        EXPECT_EQ(rowShape->Location, (TLocation{20, top + 3, 120, top + 15})) << prefix;
        const auto* photo = LayerOf<TZorvImage>(e.box, prefix + std::string("Foto"));
        ASSERT_NE(photo, nullptr) << prefix;
        EXPECT_EQ(photo->Location, (TLocation{300, top, 500, top + 30})) << prefix;
        const auto* article = LayerOf<TZorvBarcode>(e.box, prefix + std::string("Articolo"));
        ASSERT_NE(article, nullptr) << prefix;
        // Row r reads page line r + 1, so row 0 yields COD-11.
        EXPECT_EQ(article->Text, "COD-" + std::to_string((row + 1) * 11)) << prefix;
        EXPECT_EQ(article->Location, (TLocation{40, top + 5, 440, top + 65})) << prefix;
    }
    EXPECT_EQ(LayerOf<TZorvShape>(e.box, "@004@Riga"), nullptr); // beyond the page's lines
    EXPECT_EQ(DecodeCode39(*LayerOf<TZorvBarcode>(e.box, "@002@Articolo")), "COD-33");
}

TEST(GraphicElements, BarcodesSkipWhatCode39CannotCarry) {
    Engine e;
    e.engine->IsMain = false;
    // Text keeps all eight characters, but the drawn symbol leaves out the lowercase ones, so
    // zxing-cpp reads "12CD34".
    e.Convert(Composed(Barcode("__b", "Misto", 0, 0, 7), 2), {"ab12CD34", "x"});
    auto* barcode = LayerOf<TZorvBarcode>(e.box, "Misto");
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->Text, "ab12CD34");
    EXPECT_EQ(DecodeCode39(*barcode), "12CD34");
}

TEST(GraphicElements, ASavedPdfCarriesTheBarcodeOfTheSpoolText) {
    Engine e;
    // IsMain stays on, so the one-page document is delivered to C:\b.pdf, which PathMap places
    // under the scratch folder.
    e.Convert(Composed(Barcode("__b", "Codice", 0, 0, 8) + testing_compose::SaveType(1, "C:\\b.pdf"), 1),
              {"ORD-4711X"});
    EXPECT_EQ(DecodePdfCode39(e.Out("b.pdf")), "ORD-4711X") << ::testing::PrintToString(e.service.Lines);
}

TEST(GraphicElements, AnImageThatCannotBeBoundKeepsItsNameAndRectangle) {
    struct Case {
        int ri;
        bool logged;
    };
    // With a single shared picture, RI 1 and 7 bind nothing without a log line, while -1 logs an
    // MI1 line. In no case does the template stop with SD1.
    for (const Case c : {Case{1, false}, Case{7, false}, Case{-1, true}}) {
        Engine e;
        e.engine->IsMain = false;
        e.Convert(Composed(SharedPicture() + Image("__i", "Logo", c.ri, "TR=\"30\""), 2), {"a", "b"});
        const auto* image = LayerOf<TZorvImage>(e.box, "Logo");
        ASSERT_NE(image, nullptr) << c.ri;
        EXPECT_EQ(image->ShownPicture(), nullptr) << c.ri;
        EXPECT_EQ(image->Location, (TLocation{300, 50, 500, 80})) << c.ri;
        EXPECT_EQ(e.service.Logged("MI1. "), c.logged) << c.ri;
        EXPECT_FALSE(e.service.Logged("SD1. ")) << c.ri;
    }
}

TEST(GraphicElements, AMissingOrMalformedAttributeEndsTheTemplate) {
    const std::string shape = "<__s N=\"S\" T=\"0\" L=\"0\" R=\"10\" B=\"10\" BC=\"0\" PC=\"0\" PW=\"1\" ";
    // Each element differs from a valid one by a single missing or unusable attribute.
    for (const std::string& element : {
             shape + "SH=\"1\" BS=\"0\" PS=\"0\"/>",                        // PM missing
             shape + "SH=\"x\" BS=\"0\" PS=\"0\" PM=\"4\"/>",               // SH malformed
             shape + "SH=\"1\" BS=\"8\" PS=\"0\" PM=\"4\"/>",               // no such brush style
             shape + "SH=\"1\" BS=\"0\" PS=\"-1\" PM=\"4\"/>",              // no such pen style
             shape + "SH=\"1\" BS=\"0\" PS=\"0\" PM=\"16\"/>",              // no such pen mode
             std::string("<__i N=\"I\" T=\"0\" L=\"0\" R=\"9\" B=\"9\"/>"), // RI missing
             std::string("<__b N=\"B\" T=\"0\" L=\"0\" R=\"9\" B=\"9\" ST=\"0\" SL=\"0\" SR=\"1\" SB=\"0\" "
                         "FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"0\" FS=\"10\"/>"), // A missing
             std::string(
                 "<__b N=\"B\" A=\"0\" T=\"0\" L=\"0\" R=\"9\" B=\"9\" ST=\"0\" SL=\"0\" SR=\"1\" "
                 "SB=\"0\" FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"b\" FS=\"10\"/>"), // FY malformed
         }) {
        Engine e;
        e.engine->IsMain = false;
        e.Convert(Composed(element, 2), {"a", "b"});
        EXPECT_TRUE(e.service.Logged("SD1. ")) << element;
        // The page is left with no layers at all.
        EXPECT_EQ(e.box.Page(0).Count(), 0) << element;
    }
}

} // namespace
