#pragma once
// The page and detail elements of a template, kept as full copies in
// document order for the composition.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <vector>

namespace conversion {

using TElementList = std::vector<platform::xml::XmlElement>;

// Appends a copy of a page element (the Page names of kTemplateElements,
// TemplateElementKinds.h);
// answers whether it was one.
bool CollectMasterElement(TElementList& pageElements, const platform::xml::XmlNode& child);
// The same for detail elements (the Detail names).
bool CollectDetailElement(TElementList& detailElements, const platform::xml::XmlNode& child);

} // namespace conversion
