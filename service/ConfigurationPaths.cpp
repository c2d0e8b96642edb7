#include "service/ConfigurationPaths.h"

#include "core/Exception.h"
#include "core/Win1252.h"
#include "platform/system/FilePaths.h"
#include "service/ConfigurationValues.h"

namespace service {

void ReadPathMap(const platform::xml::XmlNode& root, const std::string& programFolder,
                 platform::system::TWindowsPathMap& map) {
    for (const platform::xml::XmlNode& child : root.Children()) {
        const std::string name = child.Name();
        const char* key = name == "Drive" ? "Letter" : name == "Share" ? "Prefix" : nullptr;
        if (key == nullptr)
            continue;
        std::string folder = core::Win1252ToUtf8(AttributeText(child, "Folder"));
        if (folder.empty())
            throw core::Exception(name + " " + AttributeText(child, key) + " senza Folder");
        if (folder.front() != '/')
            folder = platform::system::IncludeTrailingSeparator(programFolder) + folder;
        map.Add(AttributeText(child, key), folder);
    }
}

} // namespace service
