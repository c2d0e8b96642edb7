// The output operation of one document type: save, print, or print together
// with the documents of further templates.
#include "conversion/UDmMotore.h"
#include "platform/system/WindowsPaths.h"

namespace conversion {

void TDMMotore::RunOperation(pageengine::TZorvPaintBox& box, const core::TStringList& lines,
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
        PrintWithTemplates(box, lines, request);
}

std::string TDMMotore::MapOutputPath(const std::string& windowsName) const {
    return platform::system::ProcessPathMap().Map(windowsName, ProgramFolder);
}

} // namespace conversion
