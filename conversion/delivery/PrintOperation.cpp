// The print operation: the whole document as one job, either through the
// printer session named by the document type or, when its Title is "YES", on
// the installed printer whose name the Autor field gives.
#include "conversion/UDmMotore.h"
#include "conversion/delivery/FilePlaceholders.h"
#include "conversion/scripts/UDmScript.h"
#include "core/Text.h"
#include "platform/printer/Printer.h"

namespace conversion {

// Pages are numbered first, so both the session print and the named-printer print carry page
// numbers.
void TDMMotore::PrintDocument(pageengine::TZorvPaintBox& box, const TOperationRequest& request) {
    DebugLog("Inizio Operazione Stampa " + request.DocName);
    NumberPages(box);
    if (request.Title != "YES") {
        // A session that fails to load ends the operation with nothing printed; LoadPrinterSession
        // has already logged why.
        if (!LoadPrinterSession(SessionPath(request.StreamName)))
            return;
    } else {
        // Autor names a first-page text layer (or "USER_SPOOL"); its trimmed text is the printer
        // name looked up.
        const std::string name = core::Trim(FieldValueOf(box, Utente, request.Autor));
        auto& printer = platform::printer::Printer();
        const std::optional<std::string> queue = printer.FindPrinter(name);
        // When no printer matches, the name and every installed printer, numbered from 1, are
        // logged, and nothing is printed.
        if (!queue) {
            const std::vector<std::string> printers = printer.Printers();
            Log(0, "Stampa Annullata: non individuata stampante: " + name);
            Log(0, "Le stampanti disponibili sono: " + std::to_string(printers.size()));
            for (std::size_t i = 0; i < printers.size(); ++i)
                Log(0, std::to_string(i + 1) + ") " + printers[i]);
            return;
        }
        printer.SelectPrinter(*queue);
        DebugLog("Stampante " + name + " sulla coda " + *queue);
        const pageengine::TLayerList& first = box.Page(0);
        // Orientation follows the first page: taller than wide is portrait, and a square page
        // counts as landscape.
        if (first.PageWidth() < first.PageHeight()) {
            printer.SetOrientation(platform::printer::TPrinterOrientation::poPortrait);
            DebugLog("Setting Portrait mode, " + request.DocName);
        } else {
            printer.SetOrientation(platform::printer::TPrinterOrientation::poLandscape);
            DebugLog("Setting Landscape mode, " + request.DocName);
        }
    }
    // The job is titled with DocName; the operation script runs only after the print call returns.
    box.PrintTille(request.DocName);
    RunOperationScript(ScriptHostOf(*this, &ScriptCache), &box, request.Operation, "",
                       request.OperationScript);
    DebugLog("Fine Operazione Stampa " + request.DocName);
}

} // namespace conversion
