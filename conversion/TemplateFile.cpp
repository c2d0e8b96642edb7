#include "conversion/TemplateFile.h"

#include "platform/container/ProtectedContainer.h"

namespace conversion {

platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password) {
    platform::container::ProtectedContainer container(password);
    container.LoadFromFile(path);
    return platform::xml::XmlDocument::FromMemory(container.Content());
}

} // namespace conversion
