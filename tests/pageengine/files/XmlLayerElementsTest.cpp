/*
 * Checks that loading a document saved as XML, or packed into a protected container, rebuilds
 * shape, barcode and image layers as far as the format keeps them. The first test saves a sample
 * document and reloads it. The others load hand-written XML through PackedFile. Each case attaches
 * a ReportLog to the loading document and compares only the first five characters of each message,
 * which hold its code.
 */
#include "DocumentFileSupport.h"

#include "fbarcode/BarcodeTypes.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/container/ProtectedContainer.h"

#include <gtest/gtest.h>

namespace pageengine {
namespace {

using testing::ReportLog;
using testing::ScratchFolder;
using testing::WriteBytes;

// Every call writes to the same name, layers.xml.doc, so each load in a loop reads the XML of that
// pass. The XML is packed with the default document password.
std::string PackedFile(const ScratchFolder& folder, const std::string& xml) {
    const std::string file = folder.File("layers.xml.doc");
    WriteBytes(file,
               platform::container::Pack(xml, std::string(platform::container::kDefaultDocumentPassword)));
    return file;
}

// Font attributes appended to every barcode element below. The second test expects a barcode
// carrying them to load with no message.
const std::string newLayerFont = R"(FC="1" FO="-2147483640" FH="-11" FN="Arial" FY="0" FS="8")";

TEST(XmlLayerElements, ShapesBarcodesAndImagesComeBackWithWhatTheFormatKeeps) {
    ScratchFolder folder;
    TZorvPaintBox document;
    testing::FillSample(document);
    document.SaveToFile(folder.File("doc.xml"));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFile(folder.File("doc.xml"));
    // The image layer with only a picture of its own names no shared picture.
    ASSERT_EQ(log.Messages.size(), 1u);
    // Only the code prefix is compared, so the wording after it may change.
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0015 ");
    testing::DropRichTextLayers(document); // not described
    // The original loses its rich text layers before the counts are compared, so index i names the
    // same layer in both documents.
    ASSERT_EQ(copy.PagesCount(), document.PagesCount());
    for (int p = 0; p < document.PagesCount(); ++p) {
        ASSERT_EQ(copy.Page(p).Count(), document.Page(p).Count());
        for (int i = 0; i < document.Page(p).Count(); ++i) {
            TCustomZorvGraphic& a = document.Layer(p, i);
            TCustomZorvGraphic& b = copy.Layer(p, i);
            SCOPED_TRACE(a.Name);
            EXPECT_EQ(b.Name, a.Name);
            EXPECT_EQ(b.Location, a.Location);
            EXPECT_EQ(typeid(b), typeid(a));
            // Shapes keep their type, brush and pen. Whatever the source held, the read shape has
            // CurveWidth 10 and DragCursor crDrag.
            if (auto* shape = dynamic_cast<TZorvShape*>(&a)) {
                auto& read = dynamic_cast<TZorvShape&>(b);
                EXPECT_EQ(read.ShapeType(), shape->ShapeType());
                EXPECT_TRUE(read.Brush() == shape->Brush());
                EXPECT_TRUE(read.Pen() == shape->Pen());
                EXPECT_EQ(read.CurveWidth, 10); // not kept
                EXPECT_EQ(read.DragCursor, crDrag);
            } else if (auto* barcode = dynamic_cast<TZorvBarcode*>(&a)) {
                auto& read = dynamic_cast<TZorvBarcode&>(b);
                EXPECT_EQ(read.Text, barcode->Text);
                EXPECT_EQ(read.BarType, barcode->BarType);
                EXPECT_EQ(read.Angle, barcode->Angle);
                EXPECT_FALSE(read.ShowText); // not kept
                // Type, text and angle are kept, so the loaded barcode has a picture of its own
                // with a non-zero width.
                ASSERT_NE(read.OwnPicture(), nullptr);
                EXPECT_GT(read.OwnPicture()->Width(), 0);
            } else if (auto* image = dynamic_cast<TZorvImage*>(&a)) {
                auto& read = dynamic_cast<TZorvImage&>(b);
                EXPECT_EQ(read.ResourceIndex, image->ResourceIndex);
                EXPECT_EQ(read.OwnPicture(), nullptr); // not kept
            }
        }
    }
}

TEST(XmlLayerElements, BarcodeElementWithTheFontOfANewLayerKeepsItsHeight) {
    ScratchFolder folder;
    TZorvPaintBox document;
    ReportLog log(document);
    document.LoadFromFile(PackedFile(
        folder,
        R"(<Document P="1"><__p N="0" W="800" H="1000"><__b N="ean" TX="4006381333931" BT="14" A="90" )"
        R"(T="100" L="50" R="250" B="400" )" +
            newLayerFont + "/></__p></Document>"));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_EQ(document.Page(0).Count(), 1);
    auto& barcode = dynamic_cast<TZorvBarcode&>(document.Layer(0, 0));
    // BT="14" is read as bcCodeEAN13. The attributes T="100" L="50" R="250" B="400" become
    // TLocation{50, 100, 250, 400}, so TLocation lists left, top, right, bottom.
    EXPECT_EQ(barcode.BarType, fbarcode::bcCodeEAN13);
    EXPECT_EQ(barcode.Angle, 90);
    EXPECT_EQ(barcode.Location, (TLocation{50, 100, 250, 400}));
    EXPECT_NE(barcode.OwnPicture(), nullptr);
}

TEST(XmlLayerElements, ImagesBindOnlyToPicturesAlreadyRead) {
    ScratchFolder folder;
    TZorvPaintBox source;
    testing::FillSample(source);
    const std::string picture = source.ResourceToText(0);
    TZorvPaintBox document;
    ReportLog log(document);
    document.LoadFromFile(PackedFile(folder, R"(<Document P="1"><__p N="0" W="800" H="1000">)"
                                             R"(<__i N="early" RI="0" T="1" L="2" R="30" B="40"/>)"
                                             R"(<__i N="none" RI="-1" T="1" L="2" R="30" B="40"/>)"
                                             R"(</__p><__r I="0" T=")" +
                                                 picture + R"("/></Document>)"));
    // The element "early" names resource 0 before the __r element is read. It alone draws message
    // 0015 and is left with ResourceIndex -1. The element "none" already names -1 and draws no
    // message.
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0015 ");
    ASSERT_EQ(document.Page(0).Count(), 2);
    EXPECT_EQ(dynamic_cast<TZorvImage&>(document.Layer(0, 0)).ResourceIndex, -1);
    EXPECT_EQ(document.Layer(0, 0).Location, (TLocation{2, 1, 30, 40}));
    EXPECT_EQ(document.Layer(0, 1).Location, (TLocation{2, 1, 30, 40}));
    // The picture after the page is still read, so the document ends with one resource.
    EXPECT_EQ(document.ResourceCount(), 1);
}

TEST(XmlLayerElements, OutOfRangeValuesEndTheLoad) {
    ScratchFolder folder;
    // Five cases: BT equal to kBarcodeTypeCount, a brush style of 8, a bottom of "nan", a top of
    // -1E300, and a bottom of 2000001.
    for (
        const std::string element :
        {R"(<__b N="x" TX="1" BT=")" + std::to_string(fbarcode::kBarcodeTypeCount) +
             R"(" A="0" T="1" L="2" R="3" B="4" )" + newLayerFont + "/>",
         std::string(
             R"(<__s N="x" SH="1" T="1" L="2" R="3" B="4" BC="0" BS="8" PC="0" PS="0" PM="0" PW="1"/>)"),
         std::string(
             R"(<__s N="x" SH="1" T="1" L="2" R="3" B="nan" BC="0" BS="0" PC="0" PS="0" PM="0" PW="1"/>)"),
         R"(<__b N="x" TX="1" BT="6" A="0" T="-1E300" L="2" R="3" B="4" )" + newLayerFont + "/>",
         std::string(
             R"(<__s N="x" SH="1" T="1" L="2" R="3" B="2000001" BC="0" BS="0" PC="0" PS="0" PM="0" PW="1"/>)")}) {
        // Each element gets a fresh document, so one message per pass can be asserted.
        TZorvPaintBox document;
        ReportLog log(document);
        document.LoadFromFile(PackedFile(folder, R"(<Document P="1"><__p N="0" W="800" H="1000">)" + element +
                                                     "</__p></Document>"));
        ASSERT_EQ(log.Messages.size(), 1u) << element;
        EXPECT_EQ(log.Messages[0].substr(0, 5), "0007 ");
        // A single 0007 message ends the load before the layer is added, so the page stays empty.
        EXPECT_EQ(document.Page(0).Count(), 0);
    }
}

} // namespace
} // namespace pageengine
