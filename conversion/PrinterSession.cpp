// Printer sessions of the engine: a session file from "Bin" applied to the
// process's printer.
#include "conversion/PrinterSetup.h"
#include "conversion/UDmMotore.h"
#include "platform/system/FileSystem.h"

#include <exception>

namespace conversion {

bool TDMMotore::LoadPrinterSession(const std::string& fileName) {
    try {
        if (!platform::system::FileExists(fileName)) {
            Log(0, "Sessione non Trovata: " + fileName);
            return false;
        }
        TPrinterSetup setup;
        setup.LoadFromFile(fileName);
        return true;
    } catch (const std::exception& error) {
        Log(0, std::string("M7. ") + error.what());
        return false;
    }
}

} // namespace conversion
