#pragma once
// Attribute values of "Stampora.cfg" as the configuration reads them: a
// missing attribute reads as empty text but cannot become a Boolean or an
// integer; a Boolean is "True" or "False" (letter case ignored) or a number,
// 0 being false; an integer is a decimal integer. A value that cannot be
// converted throws core::ConvertError.
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>

namespace service {

std::string AttributeText(const platform::xml::XmlNode& node, std::string_view name);
bool AttributeBoolean(const platform::xml::XmlNode& node, std::string_view name);
int AttributeInteger(const platform::xml::XmlNode& node, std::string_view name);

} // namespace service
