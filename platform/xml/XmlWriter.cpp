/*
 * Builds an XML tree in libxml2. XmlWriter owns the document and its root, and XmlWriterElement
 * handles point into that tree. Every name and value passes through ToXml, which turns disallowed
 * control codes into "?" and converts Windows-1252 to UTF-8, the form libxml2 stores. SaveToString
 * serialises the tree into a memory buffer in the encoding asked for.
 */
#include "platform/xml/XmlWriter.h"

#include "core/Exception.h"
#include "core/Win1252.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace platform::xml {
namespace {

// Control codes other than tab, line feed and carriage return cannot stand in
// XML 1.0, not even as character references.
std::string ToXml(std::string_view text) {
    // Replaced byte by byte before conversion; codes below 0x20 are single bytes in both
    // encodings, so a tab stays while byte 0x07 becomes "?".
    std::string clean(text);
    for (char& c : clean) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && code != '\t' && code != '\n' && code != '\r')
            c = '?';
    }
    return core::Win1252ToUtf8(clean);
}

const xmlChar* Chars(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

} // namespace

void XmlWriter::Free::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlWriter::XmlWriter(std::string_view rootName) : doc_(xmlNewDoc(BAD_CAST "1.0")) {
    if (!doc_)
        throw core::Exception("cannot create an XML document");
    // The root is created without a namespace and attached as the document's only root element.
    xmlNodePtr root = xmlNewDocNode(doc_.get(), nullptr, Chars(ToXml(rootName)), nullptr);
    if (!root)
        throw core::Exception("cannot create an XML element");
    xmlDocSetRootElement(doc_.get(), root);
}

XmlWriterElement XmlWriter::Root() const {
    return XmlWriterElement(xmlDocGetRootElement(doc_.get()));
}

XmlWriterElement XmlWriterElement::AddChild(std::string_view name) {
    // Names go through the same cleaning as values; the new element is appended as the last child,
    // empty.
    xmlNodePtr child = xmlNewChild(node_, nullptr, Chars(ToXml(name)), nullptr);
    if (!child)
        throw core::Exception("cannot create an XML element");
    return XmlWriterElement(child);
}

void XmlWriterElement::SetAttribute(std::string_view name, std::string_view value) {
    // An attribute already present with that name gets the new value.
    if (!xmlSetProp(node_, Chars(ToXml(name)), Chars(ToXml(value))))
        throw core::Exception("cannot set an XML attribute");
}

std::string XmlWriter::SaveToString(const std::string& encoding, bool indent) const {
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        throw core::Exception("cannot create an XML buffer");
    // Frees the buffer on every exit, throws included; the returned string is copied out before
    // this runs.
    struct BufferFree {
        xmlBufferPtr buffer;
        ~BufferFree() { xmlBufferFree(buffer); }
    } bufferFree{buffer};
    const int options = indent ? XML_SAVE_FORMAT : 0;
    // An encoding name libxml2 does not know yields a null context here.
    xmlSaveCtxtPtr context = xmlSaveToBuffer(buffer, encoding.c_str(), options);
    if (!context)
        throw core::Exception("cannot write XML in the encoding " + encoding);
    const long written = xmlSaveDoc(context, doc_.get());
    // Closing flushes the context into the buffer, so both its result and the save count must be
    // checked.
    if (xmlSaveClose(context) < 0 || written < 0)
        throw core::Exception("cannot write the XML text");
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                       static_cast<std::size_t>(xmlBufferLength(buffer)));
}

} // namespace platform::xml
