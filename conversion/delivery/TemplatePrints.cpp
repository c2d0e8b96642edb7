// Collated and interleaved prints: the document's lines are converted again
// with each template that DocName lists, every one on a sub-engine with its
// own document, and all the documents are printed together.
#include "conversion/UDmMotore.h"
#include "conversion/scripts/UDmScript.h"
#include "core/CommaText.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace conversion {
namespace {

// Page i of every document on its own sheet, this document's first: one job.
void PrintInterleaved(pageengine::TZorvPaintBox& box,
                      const std::vector<std::unique_ptr<TDMMotore>>& subEngines) {
    auto& printer = platform::printer::Printer();
    printer.SetTitle("Stampa_Chimica");
    printer.BeginDoc();
    try {
        for (int i = 0; i < box.PagesCount(); ++i) {
            if (i > 0)
                printer.NewPage();
            box.InternalPrint(i);
            for (const auto& sub : subEngines) {
                printer.NewPage();
                sub->OwnPaintBox->InternalPrint(i);
            }
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

} // namespace

void TDMMotore::PrintWithTemplates(pageengine::TZorvPaintBox& box, const core::TStringList& lines,
                                   const TOperationRequest& request) {
    std::vector<std::unique_ptr<TDMMotore>> subEngines;
    for (const std::string& templateName : core::SplitCommaText(request.DocName)) {
        auto sub = std::make_unique<TDMMotore>(log_, ProgramFolder);
        sub->PrepareSubEngine(lines);
        try {
            sub->ConvertWithTemplate(*sub->OwnPaintBox, templateName);
        } catch (const std::exception&) {
            // A sub-document that could not be converted is printed as far as it got.
        }
        subEngines.push_back(std::move(sub));
    }
    try {
        NumberPages(box);
        for (const auto& sub : subEngines)
            NumberPages(*sub->OwnPaintBox);
    } catch (const std::exception&) {
        // Numbering ends at the first document it cannot number.
    }
    // Without the session the printer's current settings serve.
    LoadPrinterSession(SessionPath(request.StreamName));

    if (request.Operation == "Stampa_Chimica") {
        PrintInterleaved(box, subEngines);
    } else {
        box.PrintTille("Stampa_Fascicolata");
        for (const auto& sub : subEngines)
            sub->OwnPaintBox->PrintTille("Stampa_Fascicolata");
    }
    RunOperationScript(ScriptHostOf(*this, &ScriptCache), &box, request.Operation, "",
                       request.OperationScript);
}

} // namespace conversion
