// Writing a document as XML inside a protected container: the shared
// pictures as picture text, then the pages with an element per layer.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/ProgressEndGuard.h"
#include "pageengine/files/XmlLayerAttributes.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/xml/XmlWriter.h"

namespace pageengine {

namespace px = platform::xml;

namespace {

void WriteText(px::XmlWriterElement page, TZorvGraphicText& layer) {
    px::XmlWriterElement element = page.AddChild("__f");
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("TX", layer.Text());
    element.SetAttribute("A", XmlAngle(layer.Angle));
    element.SetAttribute("D", XmlInt(layer.Dilatation()));
    WriteLocationAttributes(element, layer.Location);
    WriteBrushPenAttributes(element, layer);
    WriteFontAttributes(element, layer);
}

void WriteShape(px::XmlWriterElement page, TZorvShape& layer) {
    px::XmlWriterElement element = page.AddChild("__s");
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("SH", XmlInt(layer.ShapeType()));
    WriteLocationAttributes(element, layer.Location);
    WriteBrushPenAttributes(element, layer);
}

void WriteBarcode(px::XmlWriterElement page, TZorvBarcode& layer) {
    px::XmlWriterElement element = page.AddChild("__b");
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("TX", layer.Text);
    element.SetAttribute("BT", XmlInt(layer.BarType));
    element.SetAttribute("A", XmlAngle(layer.Angle));
    WriteLocationAttributes(element, layer.Location);
    WriteFontAttributes(element, layer);
}

void WriteImage(px::XmlWriterElement page, TZorvImage& layer) {
    px::XmlWriterElement element = page.AddChild("__i");
    element.SetAttribute("N", layer.Name);
    element.SetAttribute("RI", XmlInt(layer.ResourceIndex));
    WriteLocationAttributes(element, layer.Location);
}

// The element of the first kind the layer is, in the order text, shape,
// barcode, image; other layers have none.
void WriteLayer(px::XmlWriterElement page, TCustomZorvGraphic& layer) {
    if (auto* text = dynamic_cast<TZorvGraphicText*>(&layer))
        WriteText(page, *text);
    else if (auto* shape = dynamic_cast<TZorvShape*>(&layer))
        WriteShape(page, *shape);
    else if (auto* barcode = dynamic_cast<TZorvBarcode*>(&layer))
        WriteBarcode(page, *barcode);
    else if (auto* image = dynamic_cast<TZorvImage*>(&layer))
        WriteImage(page, *image);
}

} // namespace

void TZorvPaintBox::SaveToFile(const std::string& fileName) {
    ProgressEndGuard guard{*this, false};
    px::XmlWriter xml("Document");
    px::XmlWriterElement root = xml.Root();
    root.SetAttribute("P", XmlInt(PagesCount()));
    root.SetAttribute("D", XmlInt(PageDilatation()));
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
        for (const auto& layer : page)
            WriteLayer(element, *layer);
    }
    WriteDocumentFile(fileName,
                      platform::container::Pack(xml.SaveToString("windows-1252"), DocumentPassword));
}

} // namespace pageengine
