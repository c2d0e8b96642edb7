#pragma once
// Opening a template file: the protected container with the template
// password, then the XML text it holds. The container is opened once per
// change of the file.
#include "conversion/templates/TemplateCache.h"
#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>

namespace conversion {

// Throws core::ReadError when the file cannot be read, the password does not
// open it, the container is damaged or the XML is malformed.
platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password);

// The same document, parsed once per change of the file and shared by every
// conversion that reads it meanwhile: a template carrying large pictures
// costs its parse once, not at every spool file.
std::shared_ptr<const platform::xml::XmlDocument> SharedTemplate(const std::string& path,
                                                                 const std::string& password);
// The same through the caller's cache of parsed templates.
std::shared_ptr<const platform::xml::XmlDocument>
SharedTemplate(TTemplateCache<platform::xml::XmlDocument>& documents, const std::string& path,
               const std::string& password);

} // namespace conversion
