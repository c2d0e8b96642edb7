// Does a page start a new document? The break rules answer it, mostly by
// comparing a value at a fixed place with the one the current document's
// first page had ("CAMBIA").
#include "conversion/UDmMotore.h"
#include "conversion/templates/RuleEvaluation.h"
#include "conversion/templates/RuleField.h"
#include "core/Text.h"

namespace conversion {
namespace {

constexpr const char* kChange = "CAMBIA";

// IF without blanks at its ends, then NrRiga: "1", "OR3".
std::string ChangeKey(const TBreakRow& row) {
    return core::Trim(row.IF) + std::to_string(row.NrRiga);
}

} // namespace

bool TDMMotore::CheckBreak(const core::TStringList& page) {
    if (!IsMain)
        return false;

    // An empty memory is filled with this page's values and the rules are not
    // evaluated. A table without any "CAMBIA" row leaves it empty for ever,
    // so such a table never breaks, whatever its comparisons say.
    if (ChangeMemory.empty()) {
        for (const TBreakRow& row : CDSRottura)
            if (row.Operator == kChange)
                ChangeMemory.push_back(ChangeKey(row) + "=" + RuleField(page, row));
        return false;
    }

    core::TStringList newValues;
    TRuleEvaluation evaluation(kBreakUse);
    evaluation.StartGroup();
    for (const TBreakRow& row : CDSRottura) {
        const std::string text = RuleField(page, row);
        if (row.Operator != kChange) {
            evaluation.AddRow(row, text);
            continue;
        }
        const std::string key = ChangeKey(row);
        newValues.push_back(key + "=" + text);
        const std::string stored = core::Values(ChangeMemory, key);
        const auto now = ApplyRuleFunction(kBreakUse, row.Function, text, nullptr);
        const auto before = ApplyRuleFunction(kBreakUse, row.Function, stored, nullptr);
        // An unknown function compares nothing and repeats the row before.
        const bool changed = now && before ? *now != *before : evaluation.LastRowResult();
        evaluation.AddResult(row.IF, changed);
    }

    if (evaluation.Result())
        ChangeMemory = std::move(newValues);
    return evaluation.Result();
}

} // namespace conversion
