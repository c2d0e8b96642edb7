#pragma once
// The page and detail elements of a template, kept as full copies in
// document order for the composition.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <vector>

namespace conversion {

using TElementList = std::vector<platform::xml::XmlElement>;

// Appends a copy of a page element ("__f", "__t", "__s", "__i", "__b");
// answers whether it was one.
bool CollectMasterElement(TElementList& pageElements, const platform::xml::XmlNode& child);
// The same for detail elements ("__fd", "__td", "__sd", "__id", "__bd").
bool CollectDetailElement(TElementList& detailElements, const platform::xml::XmlNode& child);

} // namespace conversion
