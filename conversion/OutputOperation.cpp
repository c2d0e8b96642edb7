// The output operation of one document type: save or print. The collated
// and interleaved prints are not wired into delivery yet and say so.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"

namespace conversion {

void TDMMotore::RunOperation(pageengine::TZorvPaintBox& box, const core::TStringList&,
                             const TOperationRequest& request) {
    if (request.Operation == "Salva") {
        SaveDocument(box, request);
        return;
    }
    if (request.Operation == "Stampa") {
        PrintDocument(box, request);
        return;
    }
    if (request.Operation == "Stampa_Fascicolata" || request.Operation == "Stampa_Chimica")
        Log(0, "Operazione " + request.Operation + " non disponibile qui: " + request.DocName +
                   " non consegnato");
}

std::string TDMMotore::MapOutputPath(const std::string& windowsName) const {
    static const platform::system::TWindowsPathMap kNoDrives;
    const TServiceHost* service = TServiceHost::Instance();
    return (service != nullptr ? service->PathMap : kNoDrives).Map(windowsName, ProgramFolder);
}

} // namespace conversion
