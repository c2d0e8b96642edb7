#include "conversion/templates/TemplateFile.h"

#include "conversion/templates/TemplateCache.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "core/Win1252.h"
#include "platform/container/ProtectedContainer.h"

namespace conversion {

platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password) {
    using platform::container::ProtectedContainer;
    // A file that cannot be read is named by the reader; a container that
    // does not open or holds no valid XML is named here. The key derivation
    // and unpacking happen once per change of the file.
    static TTemplateCache<std::string> texts;
    try {
        const auto text = texts.Get(path, password, [&] {
            const std::string bytes = core::ReadFileBytes(path, ProtectedContainer::kMaxContentSize + 4096);
            try {
                ProtectedContainer container(password);
                container.LoadFromBytes(bytes);
                return container.Content();
            } catch (const core::Exception& error) {
                throw core::ReadError(core::Utf8ToWin1252(path) + ": " + error.Message());
            }
        });
        try {
            return platform::xml::XmlDocument::FromMemory(*text);
        } catch (const core::Exception& error) {
            throw core::ReadError(core::Utf8ToWin1252(path) + ": " + error.Message());
        }
    } catch (const core::ReadError&) {
        throw;
    }
}

} // namespace conversion
