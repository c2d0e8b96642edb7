#include "conversion/TemplateFile.h"

#include "conversion/TemplateCache.h"
#include "platform/container/ProtectedContainer.h"

namespace conversion {

platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password) {
    // The key derivation and unpacking happen once per change of the file.
    static TTemplateCache<std::string> texts;
    const auto text = texts.Get(path, password, [&] {
        platform::container::ProtectedContainer container(password);
        container.LoadFromFile(path);
        return container.Content();
    });
    return platform::xml::XmlDocument::FromMemory(*text);
}

} // namespace conversion
