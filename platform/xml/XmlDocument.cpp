/*
 * Parses XML text with libxml2 into an owned document and lets callers walk its elements through
 * XmlNode views, converting every name and value from UTF-8 to Windows-1252 on the way out. All
 * public readers end in TryParse. It sets up a fresh parser context and, when asked, hooks the
 * internal-subset callback to stop at a document type declaration, then insists on a root element.
 * Parse turns a stopped parse into a ReadError, while FromMemoryLargeValuesUnlessTyped falls back
 * to an ordinary parse. Every XmlNode method accepts a null node and answers empty results.
 */
#include "platform/xml/XmlDocument.h"

#include "core/Exception.h"
#include "core/Text.h"
#include "core/Win1252.h"

#include <fstream>
#include <iterator>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace platform::xml {
namespace {

// No network fetches, and libxml2's own printing of errors and warnings is turned off; the reason
// for a failure is taken from xmlGetLastError instead.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// libxml2 answers null for an absent attribute or content; that becomes empty text here.
std::string FromXml(const xmlChar* text) {
    return text ? core::Utf8ToWin1252(reinterpret_cast<const char*>(text)) : std::string();
}

// TryParse resets the global last error before parsing, so the message read here belongs to that
// parse and not to an earlier one.
std::string LastError() {
    const xmlError* error = xmlGetLastError();
    if (error == nullptr || error->message == nullptr)
        return "not well-formed XML";
    return core::TrimRight(error->message);
}

// Frees the parser context on every return and throw in TryParse.
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Set by the callback through the context's _private pointer; it lives on TryParse's stack and is
// read only after xmlCtxtReadMemory returns.
struct TypeDeclaration {
    bool Seen = false;
};

// Called as soon as "<!DOCTYPE name" has been read, before the internal
// subset with its declarations is parsed.
void StopAtTypeDeclaration(void* userData, const xmlChar*, const xmlChar*, const xmlChar*) {
    // The user data libxml2 passes is the parser context itself, and its _private points at
    // TryParse's flag.
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    static_cast<TypeDeclaration*>(context->_private)->Seen = true;
    // The rest of the text is never parsed; TryParse then sees the flag and discards whatever
    // partial document came back.
    xmlStopParser(context);
}

} // namespace

void XmlDocument::Free::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocument XmlDocument::FromMemory(std::string_view bytes) {
    return Parse(bytes, kParseOptions, false);
}

XmlDocument XmlDocument::FromMemoryLargeValues(std::string_view bytes) {
    // Values may exceed libxml2's usual limit, which also lifts its guard on
    // entity expansion; so the parse ends at a document type declaration,
    // before any entity in it is declared or expanded.
    return Parse(bytes, kParseOptions | XML_PARSE_HUGE, true);
}

// A text with a type declaration is parsed a second time from the start under the usual limits;
// only the bytes before the declaration are read twice.
XmlDocument XmlDocument::FromMemoryLargeValuesUnlessTyped(std::string_view bytes) {
    if (std::optional<XmlDocument> document = TryParse(bytes, kParseOptions | XML_PARSE_HUGE, true))
        return std::move(*document);
    return FromMemory(bytes);
}

XmlDocument XmlDocument::Parse(std::string_view bytes, int options, bool refuseTypeDeclaration) {
    std::optional<XmlDocument> document = TryParse(bytes, options, refuseTypeDeclaration);
    if (!document)
        throw core::ReadError("XML document with a document type declaration");
    return std::move(*document);
}

std::optional<XmlDocument> XmlDocument::TryParse(std::string_view bytes, int options,
                                                 bool refuseTypeDeclaration) {
    // xmlCtxtReadMemory takes the length as an int, so a larger text is refused rather than have
    // its size cut short by the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw core::ReadError("XML text too large");
    std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context || !context->sax)
        throw core::Exception("cannot start the XML parser");
    TypeDeclaration typeDeclaration;
    if (refuseTypeDeclaration) {
        context->_private = &typeDeclaration;
        // Only this handler is replaced; the default SAX handlers that build the tree stay in
        // place.
        context->sax->internalSubset = StopAtTypeDeclaration;
    }
    xmlResetLastError();
    xmlDocPtr doc = xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      nullptr, options);
    // Checked before the null test, because a stopped parse may still hand back a partial
    // document, which must be freed.
    if (typeDeclaration.Seen) {
        xmlFreeDoc(doc);
        return std::nullopt;
    }
    if (doc == nullptr)
        throw core::ReadError(LastError());
    // Root() and every node walked from it start at the root element, so a document without one is
    // refused here.
    if (xmlDocGetRootElement(doc) == nullptr) {
        xmlFreeDoc(doc);
        throw core::ReadError("XML document without root element");
    }
    return XmlDocument(doc);
}

XmlDocument XmlDocument::FromFile(const std::string& path) {
    // Read whole and in binary so the parser sees the bytes unchanged; the text is then read like
    // FromMemory's, with normal value limits.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw core::ReadError("cannot open " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(bytes);
}

XmlNode XmlDocument::Root() const {
    return XmlNode(xmlDocGetRootElement(doc_.get()));
}

std::string XmlNode::Name() const {
    return node_ ? FromXml(node_->name) : std::string();
}

bool XmlNode::HasAttribute(std::string_view name) const {
    if (!node_)
        return false;
    // Callers pass Windows-1252 names; libxml2 compares UTF-8, so the name is converted the other
    // way from FromXml.
    const std::string utf8 = core::Win1252ToUtf8(name);
    return xmlHasProp(node_, reinterpret_cast<const xmlChar*>(utf8.c_str())) != nullptr;
}

std::string XmlNode::Attribute(std::string_view name) const {
    if (!node_)
        return {};
    const std::string utf8 = core::Win1252ToUtf8(name);
    // xmlGetProp returns a copy the caller must free, or null when absent; a missing attribute and
    // an empty one both give empty text, which HasAttribute tells apart.
    xmlChar* value = xmlGetProp(node_, reinterpret_cast<const xmlChar*>(utf8.c_str()));
    std::string out = FromXml(value);
    xmlFree(value);
    return out;
}

std::vector<std::string> XmlNode::AttributeNames() const {
    std::vector<std::string> names;
    if (!node_)
        return names;
    for (xmlAttr* a = node_->properties; a; a = a->next)
        names.push_back(FromXml(a->name));
    return names;
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    if (!node_)
        return children;
    for (xmlNode* c = node_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            children.emplace_back(c);
    return children;
}

XmlNode XmlNode::Child(std::string_view name) const {
    for (const XmlNode& child : Children())
        if (child.Name() == name)
            return child;
    return XmlNode();
}

std::string XmlNode::Text() const {
    if (!node_)
        return {};
    // xmlNodeGetContent joins the text of all descendants into one freshly allocated string, freed
    // once converted.
    xmlChar* content = xmlNodeGetContent(node_);
    std::string out = FromXml(content);
    xmlFree(content);
    return out;
}

} // namespace platform::xml
