#include "conversion/ScriptFilePath.h"

#include "conversion/ServiceHost.h"
#include "platform/system/FileSystem.h"

namespace conversion {

std::string MapScriptFileName(std::string_view windowsName) {
    static const platform::system::TWindowsPathMap noDrives;
    const TServiceHost* service = TServiceHost::Instance();
    return (service != nullptr ? service->PathMap : noDrives)
        .Map(windowsName, platform::system::ExecutableFolder());
}

} // namespace conversion
