/*
 * Truncates the text fields of each rule-table row to their stored widths, and defines the order
 * in which each table's rows sort. The FitToFields overloads cut over-long strings with Fit. The
 * fields shared through TRuleRow go through FitRule, which fixes IF and Function and takes the
 * Operator and Value widths from each table. The SortsBefore overloads are strict less-than tests
 * for sorting, keyed mostly on RowType and then NrRiga.
 */
#include "conversion/templates/TemplateRows.h"

#include "core/Text.h"

#include <tuple>

namespace conversion {
namespace {

// Cuts by bytes and never pads, so a shorter field stays as it is; for example, width 3 turns
// "ABCD" into "ABC".
void Fit(std::string& field, std::size_t width) {
    if (field.size() > width)
        field.resize(width);
}

// IF, Function, Operator and Value of a rule row.
void FitRule(TRuleRow& row, std::size_t operatorWidth, std::size_t valueWidth) {
    // IF and Function have the same widths in every rule table; only Operator and Value differ.
    Fit(row.IF, 3);
    Fit(row.Function, 20);
    Fit(row.Operator, operatorWidth);
    Fit(row.Value, valueWidth);
}

} // namespace

void FitToFields(TRecognitionRow& row) {
    Fit(row.Modello, TRecognitionRow::kModelloWidth);
    FitRule(row, 20, 100);
}
void FitToFields(TRowTypeRule& row) {
    // Row-type rules and document conditions keep Operator to 2 characters, while the other rule
    // tables keep 20.
    FitRule(row, 2, 100);
}
void FitToFields(TDocConditionRow& row) {
    FitRule(row, 2, 250);
}
void FitToFields(TBreakRow& row) {
    FitRule(row, 20, 250);
}
void FitToFields(TOpeConditionRow& row) {
    FitRule(row, 20, 250);
}

void FitToFields(TDocTypeRow& row) {
    Fit(row.Operation, 20);
    Fit(row.DocName, 400);
    Fit(row.StreamName, 500);
    // The pointer list lets one Fit call cut all five header texts to 100 characters.
    for (std::string* field : {&row.Title, &row.Autor, &row.Subject, &row.OpenPassw, &row.WritePassw})
        Fit(*field, 100);
}

void FitToFields(TScriptRow& row) {
    Fit(row.Pas, 50000);
}

void FitToFields(TOperationRow& row) {
    Fit(row.RowDesc, 20);
    Fit(row.ControlType, 20);
    Fit(row.Operation, 30);
    Fit(row.Value, 500);
}

bool SortsBefore(const TRecognitionRow& a, const TRecognitionRow& b) {
    // Only equal names fall back to NrRiga.
    const int names = core::CompareText(a.Modello, b.Modello);
    return names != 0 ? names < 0 : a.NrRiga < b.NrRiga;
}
bool SortsBefore(const TRowTypeRule& a, const TRowTypeRule& b) {
    // std::tie compares lexicographically, so (RowType 1, NrRiga 5) sorts before (2, 0).
    return std::tie(a.RowType, a.NrRiga) < std::tie(b.RowType, b.NrRiga);
}
bool SortsBefore(const TDocTypeRow& a, const TDocTypeRow& b) {
    // Rows with the same RowType are equivalent here; a stable sort keeps their input order.
    return a.RowType < b.RowType;
}
bool SortsBefore(const TDocConditionRow& a, const TDocConditionRow& b) {
    return std::tie(a.RowType, a.NrRiga) < std::tie(b.RowType, b.NrRiga);
}
bool SortsBefore(const TScriptRow& a, const TScriptRow& b) {
    return a.Event < b.Event;
}
bool SortsBefore(const TBreakRow& a, const TBreakRow& b) {
    return a.NrRiga < b.NrRiga;
}
bool SortsBefore(const TOperationRow& a, const TOperationRow& b) {
    return a.RowType < b.RowType;
}
bool SortsBefore(const TOpeConditionRow& a, const TOpeConditionRow& b) {
    return std::tie(a.RowType, a.NrRiga) < std::tie(b.RowType, b.NrRiga);
}

} // namespace conversion
