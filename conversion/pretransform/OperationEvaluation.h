#pragma once
// Which operations of the pre-transformation fire for one input page
// ("PAGINA" operations) or for one detail line ("DETTAGLIO" operations).
// An operation fires when its conditions, the rows of CDSOpeConditions with
// its RowType, hold together; an operation without conditions never fires.
#include "conversion/LogSink.h"
#include "conversion/templates/RuleTable.h"
#include "conversion/templates/TemplateRows.h"
#include "core/NameValueList.h"

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

enum class TOperationKind { NuovoDocumento, Escludi, Inserisci, Aggiungi, UnisciAllaPrecedente };

// "NUOVO_DOCUMENTO", "ESCLUDI", "INSERISCI", "AGGIUNGI",
// "UNISCI_ALLA_PRECEDENTE", compared exactly; none for any other keyword.
std::optional<TOperationKind> OperationFromKeyword(std::string_view keyword);

// The operations that fired, and the text of the lines that INSERISCI and
// AGGIUNGI add. The evaluations never fill the text, so added lines are
// empty.
struct TResultOperations {
    std::bitset<5> Operations;
    std::string Text;

    bool Has(TOperationKind kind) const { return Operations.test(static_cast<std::size_t>(kind)); }
    void Add(TOperationKind kind) { Operations.set(static_cast<std::size_t>(kind)); }
};

// The two tables of one template's pre-transformation.
struct TOperationTables {
    const TRuleTable<TOperationRow>& Operations;
    const TRuleTable<TOpeConditionRow>& Conditions;
};

// Page operations of one input page. Conditions test columns Da to A of the
// page's line Top; "CAMBIA" conditions compare with the values stored in
// changeMemory (key: RowType and IF trimmed, then NrRiga), which the first
// evaluated page and every page that starts a new document store. A failing
// condition is logged ("Mh. " while storing, "Mk. " while evaluating) and
// skipped.
TResultOperations EvaluatePageOperations(const TOperationTables& tables, const core::TStringList& page,
                                         core::TStringList& changeMemory, TLogSink* log);

// The text a line condition tests; may raise core::Exception.
using TLineConditionField = std::function<std::string(const TOpeConditionRow& condition)>;

// Line operations of one detail line: conditions test columns Da to A of the
// line itself. A failing condition is logged ("M5. ") and skipped.
TResultOperations EvaluateLineOperations(const TOperationTables& tables, std::string_view line,
                                         TLogSink* log);
TResultOperations EvaluateLineOperations(const TOperationTables& tables, const TLineConditionField& field,
                                         TLogSink* log);

} // namespace conversion
