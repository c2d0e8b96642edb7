/*
 * Maps the Windows file names that scripts give onto native paths, either through the engine or
 * through the process-wide drive table, and reads a script's file whole, up to a size limit.
 */
#include "conversion/scripts/ScriptFileNames.h"

#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "core/FileDescriptor.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <fcntl.h>

namespace conversion {

std::string MapScriptFileName(const TDMMotore& engine, const std::string& windowsName) {
    return engine.MapOutputPath(windowsName);
}

std::string MapScriptFileName(std::string_view windowsName) {
    return platform::system::MapWindowsPath(windowsName);
}

std::string ReadScriptFile(const std::string& nativePath, const std::string& shownName, std::uint64_t limit) {
    // Any core::Exception raised while opening or reading, including the ReadError for an invalid
    // descriptor, is replaced by one that names only the script's own name, not the native path.
    try {
        const core::FileDescriptor file =
            platform::system::OpenReachedFile(platform::system::ProcessOwnPlaces(), nativePath, O_RDONLY);
        if (!file.Valid())
            throw core::ReadError(nativePath);
        return core::ReadOpenFileBytes(file.Get(), nativePath, limit);
    } catch (const core::Exception&) {
        throw core::Exception("Cannot open file \"" + shownName + "\"");
    }
}

} // namespace conversion
