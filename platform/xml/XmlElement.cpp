/*
 * Deep-copies an XmlNode subtree into plain strings and vectors, so the copy outlives its libxml2
 * document. Attribute lookups on the copy search the pairs linearly.
 */
#include "platform/xml/XmlElement.h"

namespace platform::xml {

// A function-level static stands for a missing attribute, so the returned reference stays valid
// whatever the caller does.
const std::string& XmlElement::Attribute(std::string_view name) const {
    static const std::string empty;
    for (const auto& [key, value] : Attributes)
        if (key == name)
            return value;
    return empty;
}

bool XmlElement::HasAttribute(std::string_view name) const {
    for (const auto& attribute : Attributes)
        if (attribute.first == name)
            return true;
    return false;
}

// Recurses once per nesting level; each value is fetched by the name just listed, keeping document
// order.
XmlElement XmlElement::CopyOf(const XmlNode& node) {
    XmlElement element;
    element.Name = node.Name();
    for (std::string& name : node.AttributeNames()) {
        std::string value = node.Attribute(name);
        element.Attributes.emplace_back(std::move(name), std::move(value));
    }
    for (const XmlNode& child : node.Children())
        element.Children.push_back(CopyOf(child));
    return element;
}

} // namespace platform::xml
