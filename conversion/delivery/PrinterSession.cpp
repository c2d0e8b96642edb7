// Printer sessions of the engine: a session file from "Bin" applied to the
// process's printer.
#include "conversion/UDmMotore.h"
#include "conversion/delivery/PrinterSetup.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"
#include "platform/system/OwnPlaces.h"
#include "platform/system/FileSystem.h"

#include <exception>

namespace conversion {

std::string TDMMotore::SessionPath(const std::string& session) const {
    return BinPath + platform::system::NameToDisk(session);
}

bool TDMMotore::LoadPrinterSession(const std::string& fileName) {
    try {
        // A session lies in "Bin" itself: a name that climbs out of it (to
        // "Stampora.cfg", say) finds none.
        const bool inBin = platform::system::ResolvedPath(platform::system::ExtractFilePath(fileName)) ==
                           platform::system::ResolvedPath(BinPath);
        if (!inBin || !platform::system::FileExists(fileName)) {
            Log(0, "Sessione non Trovata: " + platform::system::ShownName(fileName));
            return false;
        }
        TPrinterSetup setup;
        setup.LoadFromFile(fileName);
        if (const auto queue = platform::printer::Printer().FindPrinter(setup.Setup.Device))
            DebugLog("Stampante " + setup.Setup.Device + " sulla coda " + *queue);
        return true;
    } catch (const std::exception& error) {
        Log(0, std::string("M7. ") + error.what());
        return false;
    }
}

} // namespace conversion
