#include "conversion/scripts/ScriptFileNames.h"

#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/system/WindowsPaths.h"

namespace conversion {

std::string MapScriptFileName(const TDMMotore& engine, const std::string& windowsName) {
    return engine.MapOutputPath(windowsName);
}

std::string MapScriptFileName(std::string_view windowsName) {
    return platform::system::MapWindowsPath(windowsName);
}

std::string ReadScriptFile(const std::string& nativePath, const std::string& shownName, std::uint64_t limit) {
    try {
        return core::ReadFileBytes(nativePath, limit);
    } catch (const core::Exception&) {
        throw core::Exception("Cannot open file \"" + shownName + "\"");
    }
}

} // namespace conversion
