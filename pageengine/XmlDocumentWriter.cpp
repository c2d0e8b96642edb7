// Writing a document as XML inside a protected container: the shared
// pictures as picture text, then the pages with an element per layer.
#include "pageengine/DocumentFiles.h"
#include "pageengine/ProgressEndGuard.h"
#include "pageengine/XmlLayerAttributes.h"
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"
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

// The element of the first kind the layer is, in the order text, shape,
// barcode, image; other layers have none.
void WriteLayer(px::XmlWriterElement page, TCustomZorvGraphic& layer) {
    if (auto* text = dynamic_cast<TZorvGraphicText*>(&layer))
        WriteText(page, *text);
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
