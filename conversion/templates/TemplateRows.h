#pragma once
// The rows of the engine's rule tables, with their fields' text widths and
// the order each table keeps.
#include <optional>
#include <string>

namespace conversion {

// The fields every rule row shares. `Top` is the line (0-based), `Da` and `A`
// the first and last column (0-based, inclusive) of the text a rule tests.
struct TRuleRow {
    int NrRiga = 0;
    std::string IF;
    std::string Function;
    int Top = 0;
    int Da = 0;
    int A = 0;
    std::string Operator;
    std::string Value;
};

// CDSRiconoscimento: recognition rows of every template, by Modello, NrRiga.
struct TRecognitionRow : TRuleRow {
    std::string Modello; // the template's file name with its extension
    static constexpr std::size_t kModelloWidth = 100;
};

// CDSControllo: row-type rules, by RowType, NrRiga. They test the detail line
// itself, so `Top` is never set.
struct TRowTypeRule : TRuleRow {
    int RowType = 0;
};

// CDSDocType: document types, by RowType.
struct TDocTypeRow {
    int RowType = 0;
    std::string Operation;
    std::string DocName;
    std::optional<int> Revision; // empty when the template gives none
    std::string StreamName;
    std::string Title;
    std::string Autor;
    std::string Subject;
    std::string OpenPassw;
    std::string WritePassw;
    int TiffQuality = 100;
};

// CDSDocConditions: conditions of document types, by RowType, NrRiga.
struct TDocConditionRow : TRuleRow {
    int RowType = 0;
};

// CDSScripts: event scripts, by Event (0 page, 1 detail row, 2 document,
// 3 operation).
struct TScriptRow {
    int Event = 0;
    std::string Pas;
};

// CDSRottura: break rules, by NrRiga.
struct TBreakRow : TRuleRow {};

// CDSOperation: pre-transformation operations, by RowType.
struct TOperationRow {
    int RowType = 0;
    std::string RowDesc;
    std::string ControlType; // "PAGINA" or "DETTAGLIO"
    std::string Operation;
    std::string Value;
};

// CDSOpeConditions: conditions of pre-transformation operations, by
// RowType, NrRiga.
struct TOpeConditionRow : TRuleRow {
    int RowType = 0;
};

// Widths and orders, found by TRuleTable.
void FitToFields(TRecognitionRow& row);
void FitToFields(TRowTypeRule& row);
void FitToFields(TDocTypeRow& row);
void FitToFields(TDocConditionRow& row);
void FitToFields(TScriptRow& row);
void FitToFields(TBreakRow& row);
void FitToFields(TOperationRow& row);
void FitToFields(TOpeConditionRow& row);

// Template names sort byte by byte on unsigned codes.
bool SortsBefore(const TRecognitionRow& a, const TRecognitionRow& b);
bool SortsBefore(const TRowTypeRule& a, const TRowTypeRule& b);
bool SortsBefore(const TDocTypeRow& a, const TDocTypeRow& b);
bool SortsBefore(const TDocConditionRow& a, const TDocConditionRow& b);
bool SortsBefore(const TScriptRow& a, const TScriptRow& b);
bool SortsBefore(const TBreakRow& a, const TBreakRow& b);
bool SortsBefore(const TOperationRow& a, const TOperationRow& b);
bool SortsBefore(const TOpeConditionRow& a, const TOpeConditionRow& b);

} // namespace conversion
