#include "service/ConfigurationPaths.h"

#include "core/Exception.h"
#include "platform/system/FileNames.h"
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
        std::string folder = platform::system::NameToDisk(AttributeText(child, "Folder"));
        if (folder.empty())
            throw core::Exception(name + " " + AttributeText(child, key) + " senza Folder");
        if (folder.front() != '/')
            folder = platform::system::IncludeTrailingSeparator(programFolder) + folder;
        map.Add(AttributeText(child, key), folder);
    }
}

platform::printer::TQueueMap ReadQueueMap(const platform::xml::XmlNode& root) {
    platform::printer::TQueueMap map;
    for (const platform::xml::XmlNode& child : root.Children()) {
        if (child.Name() != "Printer")
            continue;
        const std::string name = AttributeText(child, "Name");
        const std::string queue = AttributeText(child, "Queue");
        if (name.empty() || queue.empty())
            throw core::Exception("Printer " + name + " senza Queue");
        map.emplace_back(name, queue);
    }
    return map;
}

} // namespace service
