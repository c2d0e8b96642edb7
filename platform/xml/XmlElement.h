#pragma once
// A full copy of one element (name, attributes, child elements) that lives on
// after its document is freed: element lists kept while a document is built.
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xml {

struct XmlElement {
    std::string Name;
    // In document order, Windows-1252 like everything read.
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<XmlElement> Children;

    // The value of the attribute, empty text when the element has none.
    const std::string& Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;

    static XmlElement CopyOf(const XmlNode& node);
};

} // namespace platform::xml
