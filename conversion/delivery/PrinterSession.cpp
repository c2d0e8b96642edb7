// Printer sessions of the engine: a session file from "Bin" applied to the
// process's printer.
#include "conversion/UDmMotore.h"
#include "conversion/delivery/PrinterSetup.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileInFolder.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"
#include "platform/system/OwnPlaces.h"

#include <exception>

namespace conversion {

std::string TDMMotore::SessionPath(const std::string& session) const {
    return BinPath + platform::system::NameToDisk(session);
}

bool TDMMotore::LoadPrinterSession(const std::string& fileName) {
    try {
        // A session is a regular file directly in "Bin": a name that climbs
        // out of it (to "Stampora.cfg", say) finds none, nor does a link put
        // in "Bin", wherever it leads. The file is opened in "Bin" itself
        // and checked once open.
        const bool inBin = platform::system::ResolvedPath(platform::system::ExtractFilePath(fileName)) ==
                           platform::system::ResolvedPath(BinPath);
        if (inBin) {
            const platform::system::TFileInFolder file(BinPath, platform::system::ExtractFileName(fileName));
            if (file.Kind() == platform::system::TFileInFolder::TKind::File) {
                TPrinterSetup setup;
                setup.LoadFromHandle(file.Handle(), file.Size(), fileName);
                if (const auto queue = platform::printer::Printer().FindPrinter(setup.Setup.Device))
                    DebugLog("Stampante " + setup.Setup.Device + " sulla coda " + *queue);
                return true;
            }
        }
        Log(0, "Sessione non Trovata: " + platform::system::ShownName(fileName));
        return false;
    } catch (const std::exception& error) {
        Log(0, std::string("M7. ") + error.what());
        return false;
    }
}

} // namespace conversion
