#pragma once
// Reading XML (configuration, templates, documents) on libxml2. Names and
// values come back as Windows-1252; no network access, no entity expansion,
// no external DTD.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace platform::xml {

// A view of one element; valid while its document lives.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : node_(node) {}

    bool IsNull() const { return node_ == nullptr; }
    std::string Name() const;
    // The attribute's value, or empty text when the element has none.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // Names of the attributes in document order.
    std::vector<std::string> AttributeNames() const;
    // Child elements in document order (text and comments left out).
    std::vector<XmlNode> Children() const;
    // The first child element of that name, or a null node.
    XmlNode Child(std::string_view name) const;
    // The concatenated text content of the element.
    std::string Text() const;

private:
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    // Both throw core::ReadError with libxml2's reason when the text is not
    // well-formed XML.
    static XmlDocument FromFile(const std::string& path);
    static XmlDocument FromMemory(std::string_view bytes);
    // For texts that carry whole pictures in attributes (document files):
    // no limit on the length of a value, and no document type declaration
    // allowed, so that no entity can be defined to blow a value up. The
    // parse stops where the declaration starts, so refusing it costs no more
    // than the bytes before it.
    static XmlDocument FromMemoryLargeValues(std::string_view bytes);
    // For texts that carry pictures and may declare entities (templates): a
    // text without a document type declaration is read as
    // FromMemoryLargeValues reads it; one with a declaration as FromMemory
    // reads it, its entities resolved under libxml2's usual limits (values
    // up to 10 MB). No text gets both large values and entities.
    static XmlDocument FromMemoryLargeValuesUnlessTyped(std::string_view bytes);

    XmlNode Root() const;

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    static XmlDocument Parse(std::string_view bytes, int options, bool refuseTypeDeclaration);
    // Empty when refuseTypeDeclaration is set and the text has one.
    static std::optional<XmlDocument> TryParse(std::string_view bytes, int options, bool refuseTypeDeclaration);
    std::unique_ptr<_xmlDoc, Free> doc_;
};

} // namespace platform::xml
