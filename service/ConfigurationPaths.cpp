/*
 * Reads the drive and share entries and the printer entries of the configuration root. Each reader
 * walks the root's children once and records a message per faulty entry instead of stopping.
 * WideDrives then checks the finished drive table against the folders above the program folder by
 * device and inode. LogFolderProblem tests the folder of a log prefix before it is used.
 */
#include "service/ConfigurationPaths.h"

#include "core/Exception.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"
#include "service/ConfigurationValues.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace service {
namespace {

// Throws for an empty Folder; ReadPathMap turns that into a skipped line. A Folder not starting
// with "/" is placed under the program folder.
void ReadPathEntry(const platform::xml::XmlNode& child, const std::string& name, const char* key,
                   const std::string& programFolder, platform::system::TWindowsPathMap& map) {
    std::string folder = platform::system::NameToDisk(AttributeText(child, "Folder"));
    if (folder.empty())
        throw core::Exception(name + " " + AttributeText(child, key) + " senza Folder");
    if (folder.front() != '/')
        folder = platform::system::IncludeTrailingSeparator(programFolder) + folder;
    map.Add(AttributeText(child, key), folder);
}

} // namespace

void ReadPathMap(const platform::xml::XmlNode& root, const std::string& programFolder,
                 platform::system::TWindowsPathMap& map, std::vector<std::string>& skipped) {
    for (const platform::xml::XmlNode& child : root.Children()) {
        const std::string name = child.Name();
        // Only "Drive" and "Share" children are entries, keyed by "Letter" and "Prefix" in turn;
        // every other child is passed over.
        const char* key = name == "Drive" ? "Letter" : name == "Share" ? "Prefix" : nullptr;
        if (key == nullptr)
            continue;
        // One faulty entry leaves its message in skipped and the loop goes on with the next.
        try {
            ReadPathEntry(child, name, key, programFolder, map);
        } catch (const std::exception& error) {
            skipped.push_back(error.what());
        }
    }
}

std::vector<std::string> WideDrives(const platform::system::TWindowsPathMap& map,
                                    const std::string& programFolder) {
    // The folders that hold the program folder, "/" the last of them.
    std::vector<std::pair<dev_t, ino_t>> holders;
    // Links are resolved first so the folders walked are the real ones; if resolving fails,
    // holders stays empty and no line is written.
    if (char* resolved = ::realpath(programFolder.c_str(), nullptr)) {
        std::string folder = resolved;
        std::free(resolved);
        // The program folder itself is not added, only those above it: "/opt/app" gives "/opt",
        // then "/".
        while (folder != "/") {
            const std::size_t slash = folder.rfind('/');
            // A slash at position 0 means the parent is the root, as "/opt" gives "/".
            folder = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
            struct stat st {};
            if (::stat(folder.c_str(), &st) == 0)
                holders.emplace_back(st.st_dev, st.st_ino);
        }
    }
    std::vector<std::string> lines;
    for (const auto& entry : map.Entries()) {
        struct stat st {};
        // An entry whose folder cannot be examined is not reported.
        if (::stat(entry.Folder.c_str(), &st) != 0)
            continue;
        for (const auto& [device, inode] : holders) {
            if (st.st_dev == device && st.st_ino == inode) {
                lines.push_back("Unit\xE0 " + entry.Prefix + " sulla cartella " +
                                platform::system::ShownName(entry.Folder) +
                                ", che contiene la cartella del programma " +
                                platform::system::ShownName(programFolder));
                // At most one line per entry, even if it matched several holders.
                break;
            }
        }
    }
    return lines;
}

platform::printer::TQueueMap ReadQueueMap(const platform::xml::XmlNode& root,
                                          std::vector<std::string>& skipped) {
    platform::printer::TQueueMap map;
    for (const platform::xml::XmlNode& child : root.Children()) {
        if (child.Name() != "Printer")
            continue;
        const std::string name = AttributeText(child, "Name");
        const std::string queue = AttributeText(child, "Queue");
        // Both attributes are needed; a printer missing either is skipped with a line naming it.
        if (name.empty() || queue.empty())
            skipped.push_back("Printer " + name + " senza Queue");
        else
            map.emplace_back(name, queue);
    }
    return map;
}

std::string LogFolderProblem(const std::string& prefix) {
    const std::size_t slash = prefix.rfind('/');
    // The folder keeps its trailing slash: "/var/log/day-" gives "/var/log/", "/x" gives "/", and
    // a prefix without "/" means the current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : prefix.substr(0, slash + 1);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return platform::system::SystemErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return platform::system::SystemErrorText(ENOTDIR);
    // Creating files in a folder needs both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return platform::system::SystemErrorText(errno);
    return {};
}

} // namespace service
