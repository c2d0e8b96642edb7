// Reading a document from XML inside a protected container.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/LayerRecord.h"
#include "pageengine/files/ProgressEndGuard.h"
#include "pageengine/files/XmlLayerAttributes.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/system/FileNames.h"
#include "platform/xml/XmlDocument.h"

namespace pageengine {

namespace px = platform::xml;

namespace {

// The progress maximum the container's reading is announced with.
constexpr int cryptProgressMax = 1500;

// All attributes are read before the layer is created, so a throw from any of them comes before a
// layer exists on the page.
void ReadText(TZorvPaintBox& document, const px::XmlNode& node) {
    const std::string text = TextAttribute(node, "TX");
    const std::string name = TextAttribute(node, "N");
    const int angle = IntAttribute(node, "A");
    const int dilatation = OptionalIntAttribute(node, "D", 0);
    const TLocation location = ReadLocationAttributes(node);
    const TBrushPen style = ReadBrushPenAttributes(node);
    const platform::canvas::TFont font = ReadFontAttributes(node);
    auto& layer = NewLayer<TZorvGraphicText>(document, -1);
    layer.Name = name;
    layer.SetLocation(location);
    layer.DragCursor = crDrag;
    layer.NoDragCursor = crNoDrop;
    layer.SetText(text);
    ApplyBrushPen(style, layer);
    ApplyFont(font, layer);
    layer.Angle = static_cast<float>(angle);
    layer.SetDilatation(dilatation);
}

void ReadShape(TZorvPaintBox& document, const px::XmlNode& node) {
    // SH is bounded at 255 so the figure fits the uint8_t cast below.
    const int figure = OrdinalAttribute(node, "SH", 255);
    const std::string name = TextAttribute(node, "N");
    const TLocation location = ReadLocationAttributes(node);
    const TBrushPen style = ReadBrushPenAttributes(node);
    auto& layer = NewLayer<TZorvShape>(document, -1);
    layer.Name = name;
    layer.SetLocation(location);
    ApplyBrushPen(style, layer);
    layer.DragCursor = crDrag;
    layer.NoDragCursor = crNoDrop;
    layer.SetShapeType(static_cast<std::uint8_t>(figure));
}

void ReadImage(TZorvPaintBox& document, const px::XmlNode& node) {
    const int resourceIndex = IntAttribute(node, "RI");
    const std::string name = TextAttribute(node, "N");
    const TLocation location = ReadLocationAttributes(node);
    auto& layer = NewLayer<TZorvImage>(document, -1);
    layer.Name = name;
    // A failing resource index is reported with code 0015; the layer stays on the page and still
    // receives its location.
    try {
        layer.LoadFromResource(resourceIndex);
    } catch (const std::exception& e) {
        document.DoError("0015 " + FailureText(e));
    }
    layer.SetLocation(location);
}

void ReadBarcode(TZorvPaintBox& document, const px::XmlNode& node) {
    const int angle = IntAttribute(node, "A");
    // BT is bounded by lastBarType before the uint8_t cast.
    const int barType = OrdinalAttribute(node, "BT", lastBarType);
    const std::string text = TextAttribute(node, "TX");
    const std::string name = TextAttribute(node, "N");
    const TLocation location = ReadLocationAttributes(node);
    const platform::canvas::TFont font = ReadFontAttributes(node);
    auto& layer = NewLayer<TZorvBarcode>(document, -1);
    layer.Name = name;
    layer.SetLocation(location);
    layer.Text = text;
    layer.BarType = static_cast<std::uint8_t>(barType);
    ApplyFont(font, layer);
    layer.Angle = static_cast<float>(angle);
    // Called last, once text, type, font and angle are all set.
    RedrawStoredBarcode(layer);
}

// An element no kind has is left out.
void ReadLayer(TZorvPaintBox& document, const px::XmlNode& node) {
    const std::optional<TLayerKind> kind = LayerKindOfXmlElement(node.Name());
    if (!kind)
        return;
    // Each known kind has its own reader; the switch covers every kind without a default.
    switch (*kind) {
    case TLayerKind::Text:
        ReadText(document, node);
        break;
    case TLayerKind::Shape:
        ReadShape(document, node);
        break;
    case TLayerKind::Image:
        ReadImage(document, node);
        break;
    case TLayerKind::Barcode:
        ReadBarcode(document, node);
        break;
    case TLayerKind::RichText:
        // No element: the XML form leaves rich text out.
        break;
    }
}

void ReadPage(TZorvPaintBox& document, bool first, const px::XmlNode& node) {
    // The first __p uses the current page; each later one adds a page first. A failing or
    // oversized size is reported with code 0014, the page keeps its size, and its layers are still
    // read.
    document.DoProgressEvent();
    if (!first)
        document.AddPage();
    try {
        const int width = IntAttribute(node, "W");
        const int height = IntAttribute(node, "H");
        CheckPageSize(width, height);
        document.SetPageDimension(document.PageIndex(), width, height);
    } catch (const std::exception& e) {
        document.DoError("0014 " + FailureText(e));
    }
    for (const px::XmlNode& child : node.Children())
        ReadLayer(document, child);
}

} // namespace

void TZorvPaintBox::LoadFromFile(const std::string& fileName) {
    // Abort is cleared and State set to 1 for the load; any std::exception from the container or
    // from ReadXMLDocument is reported with code 0007, and State is 0 again afterwards.
    Abort = false;
    State = 1;
    Clear(true);
    try {
        platform::container::ProtectedContainer container = DocumentFileContainer(DocumentPassword);
        // Container progress goes to CryptProgress, announced with cryptProgressMax as its
        // maximum.
        container.SetOnProgress([this](double percent) { CryptProgress(percent); });
        DoCryptProgressStart(cryptProgressMax);
        container.LoadFromFile(platform::system::NameToDisk(fileName));
        // Reached only when the container loads; ReadXMLDocument calls DoCryptProgressEnd again
        // after parsing.
        DoCryptProgressEnd();
        ReadXMLDocument(container.Content());
    } catch (const std::exception& e) {
        DoError("0007 " + FailureText(e));
    }
    State = 0;
}

void TZorvPaintBox::ReadXMLDocument(std::string_view xml) {
    // The guard fires DoProgressEnd and resets State on every exit, the Abort returns and
    // exceptions included.
    ProgressEndGuard guard{*this, true};
    const px::XmlDocument document = px::XmlDocument::FromMemoryLargeValues(xml);
    // Abort is checked after parsing and before each child, so an abort stops the load between
    // elements and keeps what was already read.
    if (Abort)
        return;
    const px::XmlNode root = document.Root();
    // P only sizes the progress; the pages made follow the __p elements actually present.
    const int pageCount = IntAttribute(root, "P");
    DoCryptProgressEnd();
    DoProgressStart(pageCount);
    const int dilatation = OptionalIntAttribute(root, "D", 0);
    // A dilatation out of bounds throws before it is applied, ending the load.
    CheckPageDilatation(dilatation);
    SetPageDilatation(dilatation);
    bool firstPage = true;
    for (const px::XmlNode& child : root.Children()) {
        if (Abort)
            return;
        const std::string name = child.Name();
        if (name == "__r") {
            AddResourceFromText(TextAttribute(child, "T"));
        } else if (name == "__p") {
            ReadPage(*this, firstPage, child);
            firstPage = false;
        }
    }
}

} // namespace pageengine
