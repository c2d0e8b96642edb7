/*
 * Saves documents in the XML form, a protected container around windows-1252 XML text, and loads
 * them back, or loads hand-written XML packed with the default password. Round trips are compared
 * through Describe, after DropWhatXmlLeavesOut has reduced the original to what the XML form
 * holds. A failed load must report exactly one message, starting "0007 " for damaged files, and
 * leave State at 0. Other checks cover external tools, memory use during loading and
 * key-derivation work.
 */
#include "DocumentFileSupport.h"

#include "core/Exception.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/DocumentStream.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/container/ProtectedContainer.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace pageengine {
namespace {

using testing::Describe;
using testing::FillSample;
using testing::ReadBytes;
using testing::ReportLog;
using testing::ScratchFolder;
using testing::WriteBytes;

// What the XML format leaves out: rich-text layers, alignment, the fraction
// of the angle and the fields below.
void DropWhatXmlLeavesOut(TZorvPaintBox& document) {
    testing::DropRichTextLayers(document);
    for (int p = 0; p < document.PagesCount(); ++p)
        for (const auto& layer : document.Page(p)) {
            // nearbyint rounds ties to even under the default rounding mode: 45.5 becomes 46 and
            // 44.5 becomes 44, as the saved file shows.
            layer->Angle = std::nearbyint(layer->Angle);
            if (auto* text = dynamic_cast<TZorvGraphicText*>(layer.get()))
                text->Alignment = TZorvGraphicText::taLeft;
            if (auto* shape = dynamic_cast<TZorvShape*>(layer.get()))
                shape->CurveWidth = shape->CurveHeight = 10;
            if (auto* barcode = dynamic_cast<TZorvBarcode*>(layer.get())) {
                barcode->ShowText = false;
                barcode->Reserved = 0;
                // Redraws so the picture follows the changed ShowText before the comparison.
                barcode->DrawBarcode();
            } else if (auto* image = dynamic_cast<TZorvImage*>(layer.get())) {
                image->SetOwnPicture(nullptr);
                image->FileExt.clear();
            }
        }
}

// A document file holding the XML text as given.
std::string PackedFile(const ScratchFolder& folder, const std::string& xml) {
    // Each call writes the same file name, so it replaces the file the previous call wrote.
    const std::string file = folder.File("hand.xml.doc");
    WriteBytes(file,
               platform::container::Pack(xml, std::string(platform::container::kDefaultDocumentPassword)));
    return file;
}

// A complete text element except its closing "/>", so tests can append attributes or close it as
// they need; characters 15 to 17 hold abc.
const std::string textElement =
    R"(<__f N="t" TX="abc" A="90" T="10" L="20" R="200" B="40" BC="255" BS="1" )"
    R"(PC="0" PS="0" PM="4" PW="1" FC="1" FO="-2147483640" FH="-11" FN="Arial" FS="8")";

// One page, number 0, of 700 x 900 unless other attributes are given.
std::string OnePage(const std::string& layers, const std::string& pageAttributes = R"(W="700" H="900")") {
    return R"(<?xml version="1.0" encoding="windows-1252"?><Document P="1" D="0"><__p N="0" )" +
           pageAttributes + ">" + layers + "</__p></Document>";
}

TEST(XmlDocumentFile, PagesPicturesAndTextLayersComeBack) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SetPageDilatation(5);
    original.SaveToFile(folder.File("doc.xml"));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFile(folder.File("doc.xml"));
    // Only image layers without a shared picture report their binding.
    for (const std::string& message : log.Messages)
        EXPECT_EQ(message.substr(0, 5), "0015 ");
    DropWhatXmlLeavesOut(original);
    EXPECT_EQ(Describe(copy), Describe(original));
    EXPECT_EQ(copy.Layer(0, 0).DragCursor, crDrag);
    EXPECT_EQ(copy.Layer(0, 0).NoDragCursor, crNoDrop);
}

TEST(XmlDocumentFile, ContainerToolAndXmllintReadTheFile) {
    // Needs the zvg tool from the build and xmllint on the PATH; std::system returns nonzero if
    // either fails.
    const std::string zvg = std::string(IMPAGINEX_BIN_DIR) + "/zvg";
    if (!std::filesystem::exists(zvg))
        GTEST_SKIP() << "zvg not built";
    ScratchFolder folder;
    TZorvPaintBox document;
    FillSample(document);
    auto& half = NewLayer<TZorvGraphicText>(document, 1);
    half.Angle = 45.5f;
    half.SetLocation({10, 20.5, 110, 40});
    NewLayer<TZorvGraphicText>(document, 1).Angle = 44.5f;
    document.SaveToFile(folder.File("doc.zvd"));
    const std::string xml = folder.File("doc.xml");
    // Unpacks the container into plain XML, so that xmllint can check it is well-formed.
    ASSERT_EQ(std::system((zvg + " unpack " + folder.File("doc.zvd") + " " + xml + " --document").c_str()),
              0);
    ASSERT_EQ(std::system(("xmllint --noout " + xml).c_str()), 0);
    const std::string text = ReadBytes(xml);
    EXPECT_EQ(text.rfind(R"(<?xml version="1.0" encoding="windows-1252"?>)", 0), 0u);
    EXPECT_NE(text.find(R"(<Document P="3" D="0">)"), std::string::npos);
    EXPECT_NE(text.find(R"(<__r I="1" T=")"), std::string::npos);
    EXPECT_NE(text.find(R"(<__p N="1" W="1100" H="800">)"), std::string::npos);
    // The 45.5 angle is written rounded to 46, while T keeps its 20.5.
    EXPECT_NE(text.find(R"(A="46" D="0" T="20.5" L="10" R="110" B="40")"), std::string::npos);
    EXPECT_NE(text.find(R"(A="44")"), std::string::npos);
    EXPECT_NE(text.find(R"(TX="Fattura n. 12 )"
                        "\xe0 \x80"
                        R"(")"),
              std::string::npos);
    EXPECT_NE(text.find(R"(T="1E-6" L="0.25")"), std::string::npos);
}

TEST(XmlDocumentFile, OptionalAndRequiredAttributes) {
    ScratchFolder folder;
    TZorvPaintBox document;
    ReportLog log(document);
    // FY with a value that is not a number brings no message; the layer still reads with
    // dilatation 0 and font style 0.
    document.LoadFromFile(PackedFile(folder, OnePage(textElement + " FY=\"x\"/>")));
    EXPECT_TRUE(log.Messages.empty());
    ASSERT_EQ(document.Page(0).Count(), 1);
    auto& layer = dynamic_cast<TZorvGraphicText&>(document.Layer(0, 0));
    EXPECT_EQ(layer.Dilatation(), 0);
    EXPECT_EQ(layer.Font().Style(), 0u);
    EXPECT_EQ(layer.Angle, 90);
    EXPECT_EQ(layer.StoredText(), "abc");
    EXPECT_EQ(document.Page(0).PageWidth(), 700);
    // The font of a new layer: the stored height stays.
    EXPECT_EQ(layer.Location.Bottom, 40);

    std::string noBrush = textElement;
    // BC="255" with its trailing space is 9 characters, so the whole brush-colour attribute is
    // removed.
    noBrush.erase(noBrush.find("BC="), 9);
    document.LoadFromFile(PackedFile(folder, OnePage(noBrush + "/>")));
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0007 ");
    // A text element without it is refused: one "0007 " message and no layer.
    EXPECT_EQ(document.Page(0).Count(), 0);
    EXPECT_EQ(document.State, 0);
}

TEST(XmlDocumentFile, BadPageSizeIsReportedAndTheLayersStillRead) {
    ScratchFolder folder;
    // H missing, W not a number, H far too large: each gives one "0014 " message, yet the page's
    // layer is still read.
    for (const char* size : {R"(W="700")", R"(W="7x" H="900")", R"(W="700" H="9000000")"}) {
        TZorvPaintBox document;
        ReportLog log(document);
        document.LoadFromFile(PackedFile(folder, OnePage(textElement + "/>", size)));
        ASSERT_EQ(log.Messages.size(), 1u) << size;
        EXPECT_EQ(log.Messages[0].substr(0, 5), "0014 ");
        EXPECT_EQ(document.Page(0).Count(), 1);
    }
}

TEST(XmlDocumentFile, DamagedFilesAndWrongPasswordsAreReported) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SaveToFile(folder.File("doc.xml"));
    const std::string bytes = ReadBytes(folder.File("doc.xml"));
    // Half a saved file, an empty file, and text that is no container.
    std::vector<std::string> damaged = {bytes.substr(0, bytes.size() / 2), "", "not a container"};
    // Packed XML that is cut short, that is not XML, whose page count is not a number, whose D is
    // out of range, and with a resource whose T is not a number.
    for (const std::string& xml :
         {std::string("<Document P=\"1\"><__p"), std::string("plain text"),
          std::string("<Document P=\"x\"/>"), std::string("<Document P=\"1\" D=\"99999\"/>"),
          std::string("<Document P=\"1\"><__r T=\"zz\"/></Document>")})
        damaged.push_back(
            platform::container::Pack(xml, std::string(platform::container::kDefaultDocumentPassword)));
    for (const std::string& file : damaged) {
        WriteBytes(folder.File("bad.xml"), file);
        TZorvPaintBox document;
        ReportLog log(document);
        document.LoadFromFile(folder.File("bad.xml"));
        ASSERT_EQ(log.Messages.size(), 1u);
        EXPECT_EQ(log.Messages[0].substr(0, 5), "0007 ");
        // Each failure leaves the document with one page and State 0.
        EXPECT_EQ(document.PagesCount(), 1);
        EXPECT_EQ(document.State, 0);
    }

    TZorvPaintBox other;
    other.DocumentPassword = "un'altra";
    ReportLog log(other);
    // A wrong password is refused the same way; no pictures or layers are read.
    other.LoadFromFile(folder.File("doc.xml"));
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0007 ");
    EXPECT_EQ(other.ResourceCount(), 0);
    EXPECT_EQ(other.Page(0).Count(), 0);
    // A missing file adds a second report instead of throwing.
    other.LoadFromFile(folder.File("missing.xml"));
    EXPECT_EQ(log.Messages.size(), 2u);
}

// Entities nested nine deep in 1 KB would expand to 10^9 characters; the
// reader stops at the declaration.
TEST(XmlDocumentFile, DocumentTypeDeclarationsAreRefusedBeforeAnyEntityIsExpanded) {
    std::string xml = R"(<?xml version="1.0" encoding="windows-1252"?><!DOCTYPE Document [<!ENTITY e0 "ha">)";
    for (int level = 1; level <= 9; ++level) {
        xml += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&e" + std::to_string(level - 1) + ";";
        xml += "\">";
    }
    // substr(0, 15) and substr(18) cut out abc, so TX holds &e9;, the reference that would expand
    // the whole chain.
    xml += R"(]><Document P="1" D="0"><__p N="0" W="700" H="900">)" + textElement.substr(0, 15) + "&e9;" +
           textElement.substr(18) + "/></__p></Document>";
    ASSERT_LT(xml.size(), 1500u);
    ScratchFolder folder;
    const std::string file = PackedFile(folder, xml);
    TZorvPaintBox document;
    ReportLog log(document);
    // PeakMemory measures the peak during the load where the platform allows; the 64 MB bound is
    // checked only when it can be measured.
    testsupport::PeakMemory memory;
    document.LoadFromFile(file);
    // Expanding would take a gigabyte; refusing takes next to nothing.
    if (memory.Available())
        EXPECT_LT(memory.Bytes(), 64ll << 20);
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0], "0007 XML document with a document type declaration");
    EXPECT_EQ(document.Page(0).Count(), 0);
    EXPECT_EQ(document.State, 0);
}

// A file whose container asks for more key-derivation rounds than a
// document file may cost is damaged; nothing is derived.
TEST(XmlDocumentFile, FileAskingTooMuchKeyDerivationIsRefusedAsDamaged) {
    ScratchFolder folder;
    TZorvPaintBox original;
    original.SaveToFile(folder.File("doc.xml"));
    std::string bytes = ReadBytes(folder.File("doc.xml"));
    const std::uint32_t rounds = platform::container::ProtectedContainer::kMaxIterations;
    // Writes kMaxIterations, low byte first, into bytes 8 to 11 of the saved file.
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<char>((rounds >> (8 * i)) & 0xff);
    WriteBytes(folder.File("rounds.xml"), bytes);
    TZorvPaintBox document;
    ReportLog log(document);
    document.LoadFromFile(folder.File("rounds.xml"));
    ASSERT_EQ(log.Messages.size(), 1u);
    EXPECT_EQ(log.Messages[0], std::string("0007 ") + DamagedDocumentText);

    // The container a document file is read with counts the rounds it
    // derives: none for this file.
    platform::container::ProtectedContainer container = DocumentFileContainer(document.DocumentPassword);
    EXPECT_THROW(container.LoadFromBytes(bytes), core::ReadError);
    EXPECT_EQ(container.KeyDerivationWork(), 0u);
}

TEST(XmlDocumentFile, AbortInTheFirstPageKeepsPicturesAndPageZero) {
    ScratchFolder folder;
    TZorvPaintBox original;
    FillSample(original);
    original.SaveToFile(folder.File("doc.xml"));
    TZorvPaintBox copy;
    int ends = 0;
    // Asks to abort at the first progress event.
    copy.OnProgressEvent = [&](core::TObject&) { copy.Abort = true; };
    copy.OnProgressEnd = [&](core::TObject&) { ++ends; };
    copy.LoadFromFile(folder.File("doc.xml"));
    // Both shared pictures and page 0, with all its layers except rich text, remain; OnProgressEnd
    // still runs exactly once.
    EXPECT_EQ(copy.ResourceCount(), 2);
    EXPECT_EQ(copy.PagesCount(), 1);
    testing::DropRichTextLayers(original);
    EXPECT_EQ(copy.Page(0).Count(), original.Page(0).Count());
    EXPECT_EQ(ends, 1);
}

// The picture text of a 6 MB bitmap is longer than XML values usually may be.
TEST(XmlDocumentFile, LargePicturesComeBack) {
    ScratchFolder folder;
    TZorvPaintBox document;
    platform::picture::TPicture picture;
    // 2000 x 1000 pixels; the width read back shows the long picture value was not cut.
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(2000, 1000));
    document.AddResourceFromPicture(picture);
    document.SaveToFile(folder.File("big.xml"));
    TZorvPaintBox copy;
    ReportLog log(copy);
    copy.LoadFromFile(folder.File("big.xml"));
    // log.Messages.front() is streamed only when the check fails, and the list is non-empty then.
    EXPECT_TRUE(log.Messages.empty()) << log.Messages.front();
    ASSERT_EQ(copy.ResourceCount(), 1);
    EXPECT_EQ(copy.Resource(0)->Width(), 2000);
}

TEST(XmlDocumentFile, UnknownElementsAreSkippedAndSavingFailuresRaise) {
    ScratchFolder folder;
    TZorvPaintBox document;
    ReportLog log(document);
    // The unknown __x element is skipped, and the empty __f element brings the one report.
    document.LoadFromFile(PackedFile(folder, OnePage("<__x/><__f/>" + textElement + "/>")));
    ASSERT_EQ(log.Messages.size(), 1u); // the empty text element
    EXPECT_EQ(log.Messages[0].substr(0, 5), "0007 ");

    // Without the empty element, the unknown one is skipped and the text layer is read.
    document.LoadFromFile(PackedFile(folder, OnePage("<__x/>" + textElement + "/>")));
    EXPECT_EQ(document.Page(0).Count(), 1);
    // Saving into a folder that does not exist throws core::Exception rather than reporting a
    // message.
    EXPECT_THROW(document.SaveToFile(folder.File("no/folder/doc.xml")), core::Exception);
}

} // namespace
} // namespace pageengine
