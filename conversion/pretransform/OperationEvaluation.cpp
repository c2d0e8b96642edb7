#include "conversion/pretransform/OperationEvaluation.h"

#include "conversion/UDmMotore.h"
#include "conversion/spool/LineField.h"
#include "conversion/templates/RuleEvaluation.h"
#include "core/ListError.h"
#include "core/Text.h"

#include <algorithm>
#include <exception>

namespace conversion {
namespace {

constexpr std::string_view kPageControl = "PAGINA";
constexpr std::string_view kLineControl = "DETTAGLIO";
constexpr std::string_view kCambia = "CAMBIA";

// The conditions of one operation: the rows that share its RowType.
std::pair<TRuleTable<TOpeConditionRow>::const_iterator, TRuleTable<TOpeConditionRow>::const_iterator>
ConditionsOf(const TOperationTables& tables, int rowType) {
    const auto& conditions = tables.Conditions;
    const auto first = std::partition_point(conditions.begin(), conditions.end(),
                                            [&](const TOpeConditionRow& c) { return c.RowType < rowType; });
    const auto last = std::partition_point(first, conditions.end(),
                                           [&](const TOpeConditionRow& c) { return c.RowType == rowType; });
    return {first, last};
}

// Columns Da to A of the page's line Top; a negative line is no line of the
// page.
std::string PageField(const core::TStringList& page, const TOpeConditionRow& condition) {
    if (condition.Top < 0)
        throw core::ListError(condition.Top);
    return ExtractField(page, condition.Top, condition.Da, condition.A);
}

// The key under which a "CAMBIA" condition keeps its value, e.g. "3OR2".
std::string ChangeKey(int rowType, const TOpeConditionRow& condition) {
    return core::Trim(std::to_string(rowType) + condition.IF) + std::to_string(condition.NrRiga);
}

void LogFailure(TLogSink* log, const char* prefix, const std::exception& e) {
    if (log)
        log->WriteLog(0, prefix + std::string(e.what()));
}

void AddFired(TResultOperations& result, const TOperationRow& operation) {
    if (const auto kind = OperationFromKeyword(operation.Operation))
        result.Add(*kind);
}

// Stores the values of the "CAMBIA" conditions of the operations visited
// while the memory is still empty; answers whether any operation found it so.
bool PrimeChangeMemory(const TOperationTables& tables, const core::TStringList& page,
                       core::TStringList& changeMemory, TLogSink* log) {
    bool priming = false;
    for (const TOperationRow& operation : tables.Operations) {
        if (operation.ControlType != kPageControl || !changeMemory.empty())
            continue;
        priming = true;
        const auto [first, last] = ConditionsOf(tables, operation.RowType);
        for (auto c = first; c != last; ++c) {
            if (c->Operator != kCambia)
                continue;
            try {
                changeMemory.push_back(ChangeKey(operation.RowType, *c) + "=" + PageField(page, *c));
            } catch (const std::exception& e) {
                LogFailure(log, "Mh. ", e);
            }
        }
    }
    return priming;
}

// A "CAMBIA" condition on a later page: true when the page's text differs
// from the stored one, both through the condition's function.
void AddChange(TRuleEvaluation& evaluation, const TOpeConditionRow& condition, const std::string& stored,
               const std::string& text) {
    const auto before = ApplyRuleFunction(evaluation.Use(), condition.Function, stored, nullptr);
    const auto now = ApplyRuleFunction(evaluation.Use(), condition.Function, text, nullptr);
    const bool changed = before && now ? *before != *now : evaluation.LastRowResult();
    evaluation.AddResult(condition.IF, changed);
}

template <class Field>
TResultOperations EvaluateLines(const TOperationTables& tables, const Field& field, TLogSink* log) {
    TResultOperations result;
    for (const TOperationRow& operation : tables.Operations) {
        if (operation.ControlType != kLineControl)
            continue;
        TRuleEvaluation evaluation(kLineOperationUse);
        evaluation.StartGroup();
        const auto [first, last] = ConditionsOf(tables, operation.RowType);
        for (auto c = first; c != last; ++c) {
            try {
                evaluation.AddRow(*c, field(*c));
            } catch (const std::exception& e) {
                LogFailure(log, "M5. ", e);
            }
        }
        if (evaluation.Result())
            AddFired(result, operation);
    }
    return result;
}

} // namespace

std::optional<TOperationKind> OperationFromKeyword(std::string_view keyword) {
    if (keyword == "NUOVO_DOCUMENTO")
        return TOperationKind::NuovoDocumento;
    if (keyword == "ESCLUDI")
        return TOperationKind::Escludi;
    if (keyword == "INSERISCI")
        return TOperationKind::Inserisci;
    if (keyword == "AGGIUNGI")
        return TOperationKind::Aggiungi;
    if (keyword == "UNISCI_ALLA_PRECEDENTE")
        return TOperationKind::UnisciAllaPrecedente;
    return std::nullopt;
}

TResultOperations EvaluatePageOperations(const TOperationTables& tables, const core::TStringList& page,
                                         core::TStringList& changeMemory, TLogSink* log) {
    TResultOperations result;
    const bool priming = PrimeChangeMemory(tables, page, changeMemory, log);
    core::TStringList newValues;
    for (const TOperationRow& operation : tables.Operations) {
        if (operation.ControlType != kPageControl)
            continue;
        TRuleEvaluation evaluation(kPageOperationUse);
        evaluation.StartGroup();
        const auto [first, last] = ConditionsOf(tables, operation.RowType);
        for (auto c = first; c != last; ++c) {
            try {
                const std::string text = PageField(page, *c);
                if (priming || c->Operator != kCambia) {
                    // On a priming run a "CAMBIA" condition compares as an
                    // unknown operator: false.
                    evaluation.AddRow(*c, text);
                } else {
                    const std::string key = ChangeKey(operation.RowType, *c);
                    newValues.push_back(key + "=" + text);
                    AddChange(evaluation, *c, core::Values(changeMemory, key), text);
                }
            } catch (const std::exception& e) {
                LogFailure(log, "Mk. ", e);
            }
        }
        if (evaluation.Result())
            AddFired(result, operation);
    }
    // A new document takes this page's values as the reference; on a priming
    // run there are none, so the next page primes anew.
    if (result.Has(TOperationKind::NuovoDocumento))
        changeMemory = std::move(newValues);
    return result;
}

TResultOperations EvaluateLineOperations(const TOperationTables& tables, std::string_view line,
                                         TLogSink* log) {
    return EvaluateLines(
        tables, [line](const TOpeConditionRow& c) { return CutLineField(line, c.Da, c.A); }, log);
}

TResultOperations EvaluateLineOperations(const TOperationTables& tables, const TLineConditionField& field,
                                         TLogSink* log) {
    return EvaluateLines(tables, field, log);
}

} // namespace conversion
