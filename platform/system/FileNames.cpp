#include "platform/system/FileNames.h"

#include "core/LogText.h"
#include "core/Win1252.h"

namespace platform::system {

std::string NameToDisk(std::string_view name) {
    return core::Win1252ToUtf8(name);
}

std::optional<std::string> NameFromDisk(std::string_view diskName) {
    std::string name = core::Utf8ToWin1252(diskName);
    // The way back to UTF-8 is exact, so a name that comes back different
    // was malformed or held a character Windows-1252 has not.
    if (core::Win1252ToUtf8(name) != diskName)
        return std::nullopt;
    return name;
}

std::string ShownName(std::string_view diskName) {
    return core::ShownDiskName(diskName);
}

} // namespace platform::system
