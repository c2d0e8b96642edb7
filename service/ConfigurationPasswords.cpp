/*
 * Copies the two password attributes of the configuration root into passwords, each only when
 * non-empty, so an empty attribute never clears a password.
 */
#include "service/ConfigurationPasswords.h"

namespace service {

void ReadContainerPasswords(const platform::xml::XmlNode& root,
                            platform::container::ContainerPasswords& passwords) {
    if (std::string value = root.Attribute("TemplatePassword"); !value.empty())
        passwords.Template = std::move(value);
    if (std::string value = root.Attribute("DocumentPassword"); !value.empty())
        passwords.Document = std::move(value);
}

} // namespace service
