/*
 * Sets up an engine rooted at the program folder: it fixes the Bin, Modelli, MSpool and OldSpool
 * paths, creates three of those folders, and loads the template rules unless TemplatesCached
 * reports them cached. It also forwards log lines to the sink it was given.
 */
#include "conversion/UDmMotore.h"

#include "conversion/ServiceHost.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ListFiles.h"

namespace conversion {

TDMMotore::TDMMotore(TLogSink& log, const std::string& programFolder) : log_(log) {
    // The separator is ensured once, so each subfolder name can be appended directly.
    const std::string folder = platform::system::IncludeTrailingSeparator(programFolder);
    ProgramFolder = folder;
    BinPath = folder + "Bin/";
    TemplatePath = folder + "Modelli/";
    UnrecognizedPath = folder + "MSpool/";
    DonePath = folder + "OldSpool/";
    platform::system::CreateDir(UnrecognizedPath);
    platform::system::CreateDir(DonePath);
    platform::system::CreateDir(BinPath);
    // Templates are read only when no cache is reported, and their rules are cached only when
    // LoadOptimized holds.
    if (!TemplatesCached()) {
        LoadTemplates();
        if (LoadOptimized())
            CacheTemplateRules();
    }
    IsMain = true;
}

TDMMotore::~TDMMotore() = default;

void TDMMotore::Log(int level, const std::string& message) {
    log_.WriteLog(level, message);
}

void TDMMotore::DebugLog(const std::string& message) {
    if (Debug)
        Log(0, message);
}

bool TDMMotore::PrintServer() const {
    const TServiceHost* service = TServiceHost::Instance();
    return service != nullptr && service->PrintServer;
}

std::vector<std::string> TDMMotore::ListFiles(const std::string& folder, const std::string& mask) const {
    return platform::system::ListFiles(folder, mask);
}

} // namespace conversion
