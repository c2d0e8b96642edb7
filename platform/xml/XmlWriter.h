#pragma once
// Building and writing XML on libxml2. Names and values are given as
// Windows-1252 and converted on the way in; the text is written with a
// declaration of the encoding asked for.
#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace platform::xml {

// An element of a document being built; valid while its writer lives.
class XmlWriterElement {
public:
    explicit XmlWriterElement(_xmlNode* node) : node_(node) {}

    // Appends a child element and answers it.
    XmlWriterElement AddChild(std::string_view name);
    // Sets an attribute; a character XML cannot carry (a control code other
    // than tab, line feed and carriage return) is written as "?".
    void SetAttribute(std::string_view name, std::string_view value);

private:
    _xmlNode* node_;
};

class XmlWriter {
public:
    explicit XmlWriter(std::string_view rootName);

    XmlWriterElement Root() const;
    // The whole text with its declaration ("UTF-8", "windows-1252"); indented
    // when indent is set. Throws core::Exception for an unknown encoding.
    std::string SaveToString(const std::string& encoding = "UTF-8", bool indent = true) const;

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> doc_;
};

} // namespace platform::xml
