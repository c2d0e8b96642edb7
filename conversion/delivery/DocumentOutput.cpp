// Delivering a closed document: every document type whose conditions hold on
// the document's first page runs its output operation, in row-type order;
// the document is then emptied for the next one, keeping its pictures.
#include "conversion/UDmMotore.h"
#include "conversion/templates/RuleEvaluation.h"
#include "conversion/templates/RuleField.h"

#include <exception>

namespace conversion {
namespace {

TOperationRequest RequestOf(const TDocTypeRow& type, const std::string& operationScript, int detailCount) {
    TOperationRequest request;
    request.Operation = type.Operation;
    request.DocName = type.DocName;
    request.StreamName = type.StreamName;
    request.Revision = type.Revision ? std::to_string(*type.Revision) : std::string();
    request.Title = type.Title;
    request.Autor = type.Autor;
    request.Subject = type.Subject;
    request.WritePassw = type.WritePassw;
    request.OpenPassw = type.OpenPassw;
    request.OperationScript = operationScript;
    request.DetailCount = detailCount;
    request.TiffQuality = type.TiffQuality;
    return request;
}

} // namespace

void TDMMotore::OutputDocument(pageengine::TZorvPaintBox& box, const core::TStringList& firstPageLines,
                               const core::TStringList& documentLines, const std::string& operationScript,
                               int detailCount) {
    box.PaintAllPages();

    const TSpoolValues spool{Utente, DatiUtente, Modulo, NomeLavoro, GroupOfUser(Utente)};
    // A header function of a row names no field, so a row it cannot
    // compare repeats the last result of this delivery.
    TRuleEvaluation evaluation(kDocConditionUse, &spool);
    for (const TDocTypeRow& type : CDSDocType) {
        bool holds = true;
        try {
            evaluation.StartGroup();
            bool any = false;
            for (const TDocConditionRow& condition : CDSDocConditions) {
                if (condition.RowType != type.RowType)
                    continue;
                evaluation.AddRow(condition, RuleField(firstPageLines, condition));
                any = true;
            }
            holds = !any || evaluation.Result();
        } catch (const std::exception& error) {
            // A condition that cannot be evaluated holds for no document.
            Log(0, error.what());
            holds = false;
        }
        if (!holds)
            continue;
        try {
            RunOperation(box, documentLines, RequestOf(type, operationScript, detailCount));
        } catch (const std::exception& error) {
            Log(0, std::string("M6. ") + error.what());
        }
    }
    box.Clear(false);
}

} // namespace conversion
