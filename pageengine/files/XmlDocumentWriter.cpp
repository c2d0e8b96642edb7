// Writing a document as XML inside a protected container: the shared
// pictures as picture text, then the pages with an element per layer.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/ProgressEndGuard.h"
#include "pageengine/files/XmlLayerAttributes.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/xml/XmlWriter.h"

namespace pageengine {

namespace px = platform::xml;

namespace {

std::string_view ElementOf(TLayerKind kind) {
    // The element name is the XmlElement of the kind's LayerKindInfo entry.
    return LayerKindInfo(kind).XmlElement;
}

void WriteText(px::XmlWriterElement page, TZorvGraphicText& layer) {
    px::XmlWriterElement element = page.AddChild(ElementOf(TLayerKind::Text));
    // Attribute names match those ReadText looks up: N, TX, A and D, then location, brush-pen and
    // font attributes.
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("TX", layer.Text());
    element.SetAttribute("A", XmlAngle(layer.Angle));
    element.SetAttribute("D", XmlInt(layer.Dilatation()));
    WriteLocationAttributes(element, layer.Location);
    WriteBrushPenAttributes(element, layer);
    WriteFontAttributes(element, layer);
}

void WriteShape(px::XmlWriterElement page, TZorvShape& layer) {
    px::XmlWriterElement element = page.AddChild(ElementOf(TLayerKind::Shape));
    element.SetAttribute("N", layer.Name);
    // Written as an integer; reading bounds SH at 255.
    element.SetAttribute("SH", XmlInt(layer.ShapeType()));
    WriteLocationAttributes(element, layer.Location);
    WriteBrushPenAttributes(element, layer);
}

void WriteBarcode(px::XmlWriterElement page, TZorvBarcode& layer) {
    px::XmlWriterElement element = page.AddChild(ElementOf(TLayerKind::Barcode));
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("TX", layer.Text);
    // Written as an integer; reading rejects a type above lastBarType.
    element.SetAttribute("BT", XmlInt(layer.BarType));
    element.SetAttribute("A", XmlAngle(layer.Angle));
    WriteLocationAttributes(element, layer.Location);
    WriteFontAttributes(element, layer);
}

void WriteImage(px::XmlWriterElement page, TZorvImage& layer) {
    px::XmlWriterElement element = page.AddChild(ElementOf(TLayerKind::Image));
    element.SetAttribute("N", layer.Name);
    // Only the index into the document's resources is stored; the picture itself travels in the
    // __r elements.
    element.SetAttribute("RI", XmlInt(layer.ResourceIndex));
    WriteLocationAttributes(element, layer.Location);
}

// The element of the layer's kind (its name in kLayerKinds); a layer of no
// kind has none.
void WriteLayer(px::XmlWriterElement page, TCustomZorvGraphic& layer) {
    // The static_casts below rely on Kind() naming the layer's actual class.
    const std::optional<TLayerKind> kind = layer.Kind();
    if (!kind)
        return;
    switch (*kind) {
    case TLayerKind::Text:
        WriteText(page, static_cast<TZorvGraphicText&>(layer));
        break;
    case TLayerKind::Shape:
        WriteShape(page, static_cast<TZorvShape&>(layer));
        break;
    case TLayerKind::Image:
        WriteImage(page, static_cast<TZorvImage&>(layer));
        break;
    case TLayerKind::Barcode:
        WriteBarcode(page, static_cast<TZorvBarcode&>(layer));
        break;
    case TLayerKind::RichText:
        // No element: the XML form leaves rich text out.
        break;
    }
}

} // namespace

void TZorvPaintBox::SaveToFile(const std::string& fileName) {
    ProgressEndGuard guard{*this, false};
    px::XmlWriter xml("Document");
    px::XmlWriterElement root = xml.Root();
    root.SetAttribute("P", XmlInt(PagesCount()));
    root.SetAttribute("D", XmlInt(PageDilatation()));
    // One progress event per resource and per page, matching the announced maximum.
    DoProgressStart(PagesCount() + ResourceCount());
    for (int i = 0; i < ResourceCount(); ++i) {
        px::XmlWriterElement picture = root.AddChild("__r");
        picture.SetAttribute("I", XmlInt(i));
        picture.SetAttribute("T", ResourceToText(i));
        DoProgressEvent();
    }
    for (int p = 0; p < PagesCount(); ++p) {
        DoProgressEvent();
        const TLayerList& page = Page(p);
        px::XmlWriterElement element = root.AddChild("__p");
        element.SetAttribute("N", XmlInt(p));
        element.SetAttribute("W", XmlInt(page.PageWidth()));
        element.SetAttribute("H", XmlInt(page.PageHeight()));
        // Layers go in list order, which reading rebuilds by creating each layer as its element is
        // met.
        for (const auto& layer : page)
            WriteLayer(element, *layer);
    }
    // Nothing reaches disk until the whole XML is built, serialised as windows-1252 and packed
    // with DocumentPassword, so a throw while building leaves any existing file untouched.
    WriteDocumentFile(fileName,
                      platform::container::Pack(xml.SaveToString("windows-1252"), DocumentPassword));
}

} // namespace pageengine
