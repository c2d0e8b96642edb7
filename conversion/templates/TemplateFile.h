#pragma once
// Opening a template file: the protected container with the template
// password, then the XML text it holds. The container is opened once per
// change of the file.
#include "platform/xml/XmlDocument.h"

#include <string>

namespace conversion {

// Throws core::ReadError when the file cannot be read, the password does not
// open it, the container is damaged or the XML is malformed.
platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password);

} // namespace conversion
