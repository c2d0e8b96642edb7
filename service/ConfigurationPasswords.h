#pragma once
// The container passwords "Stampora.cfg" may set: the root attributes
// "TemplatePassword" and "DocumentPassword". A missing or empty attribute
// keeps the password as it is (the built-in one unless set before).
#include "platform/container/Passwords.h"
#include "platform/xml/XmlDocument.h"

namespace service {

void ReadContainerPasswords(const platform::xml::XmlNode& root,
                            platform::container::ContainerPasswords& passwords);

} // namespace service
