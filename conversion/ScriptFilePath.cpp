/*
 * Resolves the file names scripts give through the service's drive table, and reads script files
 * up to a size limit.
 */
#include "conversion/ScriptFilePath.h"

#include "conversion/ServiceHost.h"
#include "core/Exception.h"
#include "platform/system/FileSystem.h"

#include <fstream>
#include <iterator>

namespace conversion {

// Without a service object an empty drive table is used, with the executable's folder as the base
// for names without a drive.
std::string MapScriptFileName(std::string_view windowsName) {
    static const platform::system::TWindowsPathMap noDrives;
    const TServiceHost* service = TServiceHost::Instance();
    return (service != nullptr ? service->PathMap : noDrives)
        .Map(windowsName, platform::system::ExecutableFolder());
}

std::string ReadScriptFile(const std::string& nativePath, const std::string& shownName, std::size_t limit) {
    std::ifstream file(nativePath, std::ios::binary);
    if (!file)
        throw core::Exception("Cannot open file \"" + shownName + "\"");
    std::string bytes;
    char buffer[65536];
    // The gcount test keeps the last partial chunk after read fails at end of file. The limit is
    // checked after each chunk, so with limit 100 a 100-byte file is returned and a 101-byte file
    // raises.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > limit)
            throw core::Exception("File \"" + shownName + "\" is too large");
    }
    return bytes;
}

} // namespace conversion
