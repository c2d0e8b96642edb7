/*
 * Applies a rule row's function to a field's text, compares the result with the row's value, and
 * folds the row results of one group into a single result according to each row's IF. TRuleUse
 * decides which functions and whether the "in" operator are available. StartGroup or
 * StartGroupWithoutFirstRow must be called before the rows of each group.
 */
#include "conversion/templates/RuleEvaluation.h"

#include "core/Text.h"

namespace conversion {

std::optional<std::string> ApplyRuleFunction(const TRuleUse& use, std::string_view function,
                                             std::string_view fieldText, const TSpoolValues* spool) {
    const std::string name = core::Trim(function);
    if (name.empty())
        return std::string(fieldText);
    if (name == "UPPERCASE")
        return core::UpperCase(fieldText);
    if (name == "TRIM")
        return core::Trim(fieldText);
    if (name == "UPPERCASE_TRIM")
        return core::UpperCase(core::Trim(fieldText));
    // Text-only uses, or a missing spool, stop after the four text functions; any other name
    // yields no text.
    if (use.Functions == TRuleFunctions::Text || spool == nullptr)
        return std::nullopt;
    if (name == "UTENTE_SPOOL")
        return spool->Utente;
    if (name == "GRUPPO_SPOOL")
        return spool->Gruppo.empty() ? std::string("AZIENDA") : spool->Gruppo;
    if (name == "DATI_UTENTE")
        return spool->DatiUtente;
    // TextAndSpool offers only the three spool names above; MODULO and NOME_LAVORO need a wider
    // use.
    if (use.Functions == TRuleFunctions::TextAndSpool)
        return std::nullopt;
    if (name == "MODULO")
        return spool->Modulo;
    if (name == "NOME_LAVORO")
        return spool->NomeLavoro;
    return std::nullopt;
}

bool CompareRowTypeValue(std::string_view op, std::string_view text, std::string_view value) {
    const int order = core::CompareText(text, value);
    if (op == "=")
        return order == 0;
    if (op == ">=")
        return order >= 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    if (op == "<")
        return order < 0;
    if (op == "<>")
        return order != 0;
    // An unknown operator never matches.
    return false;
}

bool CompareValue(std::string_view op, std::string_view text, std::string_view value) {
    if (op == "in")
        return !text.empty() && value.find(text) != std::string_view::npos;
    return CompareRowTypeValue(op, text, value);
}

TRuleEvaluation::TRuleEvaluation(const TRuleUse& use, const TSpoolValues* spool) : use_(use), spool_(spool) {}

void TRuleEvaluation::StartGroup() {
    result_ = false;
    expectFirst_ = true;
}

void TRuleEvaluation::StartGroupWithoutFirstRow() {
    result_ = false;
    expectFirst_ = false;
}

bool TRuleEvaluation::AddRow(const TRuleRow& row, std::string_view fieldText) {
    const std::optional<std::string> text = ApplyRuleFunction(use_, row.Function, fieldText, spool_);
    // When the function gives no text, the row repeats the previous row's result.
    bool rowResult = lastRow_;
    if (text)
        rowResult = use_.OffersIn ? CompareValue(row.Operator, *text, row.Value)
                                  : CompareRowTypeValue(row.Operator, *text, row.Value);
    AddResult(row.IF, rowResult);
    return rowResult;
}

void TRuleEvaluation::AddResult(std::string_view ifText, bool rowResult) {
    lastRow_ = rowResult;
    // Once StartGroupWithoutFirstRow has run, even the first row combines with false: OR gives its
    // result, AND gives false.
    if (expectFirst_) {
        expectFirst_ = false;
        result_ = rowResult;
    } else if (ifText == "OR") {
        result_ = result_ || rowResult;
    } else if (ifText == "AND" || use_.OtherIf == TOtherIf::AsAnd) {
        result_ = result_ && rowResult;
    }
}

} // namespace conversion
