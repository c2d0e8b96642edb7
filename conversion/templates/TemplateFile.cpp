#include "conversion/templates/TemplateFile.h"

#include "conversion/templates/TemplateCache.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/system/FileNames.h"

namespace conversion {
namespace {

// A template that does not open, named by its path for the log.
core::ReadError TemplateFailure(const std::string& path, const core::Exception& error) {
    return core::ReadError(platform::system::ShownName(path) + ": " + error.Message());
}

} // namespace

platform::xml::XmlDocument OpenTemplate(const std::string& path, const std::string& password) {
    using platform::container::ProtectedContainer;
    // The key derivation and unpacking happen once per change of the file.
    // A file that cannot be read is named by the reader; a container that
    // does not open or holds no valid XML is named here.
    static TTemplateCache<std::string> texts;
    const auto text = texts.Get(path, password, [&] {
        const std::string bytes = core::ReadFileBytes(path, ProtectedContainer::kMaxContentSize + 4096);
        try {
            ProtectedContainer container(password);
            container.LoadFromBytes(bytes);
            return container.Content();
        } catch (const core::Exception& error) {
            throw TemplateFailure(path, error);
        }
    });
    try {
        return platform::xml::XmlDocument::FromMemoryLargeValuesUnlessTyped(*text);
    } catch (const core::Exception& error) {
        throw TemplateFailure(path, error);
    }
}

std::shared_ptr<const platform::xml::XmlDocument> SharedTemplate(const std::string& path,
                                                                 const std::string& password) {
    static TTemplateCache<platform::xml::XmlDocument> documents;
    return SharedTemplate(documents, path, password);
}

std::shared_ptr<const platform::xml::XmlDocument>
SharedTemplate(TTemplateCache<platform::xml::XmlDocument>& documents, const std::string& path,
               const std::string& password) {
    return documents.Get(path, password, [&] { return OpenTemplate(path, password); });
}

} // namespace conversion
