#pragma once
// Rule evaluation, shared by the six places rules are tested: template
// recognition, the row type of a detail line, breaks, document-type
// conditions and the page and line conditions of the pre-transformation.
//
// A row's text (cut by the caller from its line source) goes through the
// row's function, is compared with the row's value by its operator, and the
// rows of a group combine from left to right by their IF.
#include "conversion/templates/TemplateRows.h"

#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Which functions a use offers.
enum class TRuleFunctions {
    Text,         // "", "UPPERCASE", "TRIM", "UPPERCASE_TRIM"
    TextAndSpool, // those and "UTENTE_SPOOL", "GRUPPO_SPOOL", "DATI_UTENTE"
    All,          // those and "MODULO", "NOME_LAVORO"
};
// How a later row whose IF is neither "OR" nor "AND" combines.
enum class TOtherIf { Unchanged, AsAnd };

struct TRuleUse {
    TRuleFunctions Functions;
    bool OffersIn; // "in" besides the six comparison operators
    TOtherIf OtherIf;
};

inline constexpr TRuleUse kRecognitionUse{TRuleFunctions::All, true, TOtherIf::Unchanged};
inline constexpr TRuleUse kRowTypeUse{TRuleFunctions::Text, false, TOtherIf::Unchanged};
inline constexpr TRuleUse kBreakUse{TRuleFunctions::Text, true, TOtherIf::AsAnd};
inline constexpr TRuleUse kDocConditionUse{TRuleFunctions::TextAndSpool, true, TOtherIf::Unchanged};
inline constexpr TRuleUse kPageOperationUse{TRuleFunctions::Text, true, TOtherIf::AsAnd};
inline constexpr TRuleUse kLineOperationUse{TRuleFunctions::Text, true, TOtherIf::Unchanged};

// The spool header values the header functions compare. `Gruppo` is the
// group of `Utente` ("AZIENDA" when the user has none).
struct TSpoolValues {
    std::string Utente;
    std::string DatiUtente;
    std::string Modulo;
    std::string NomeLavoro;
    std::string Gruppo;
};

// The text a row compares: the field text through the row's function, or the
// header value it names; none when the function is unknown or not offered.
std::optional<std::string> ApplyRuleFunction(const TRuleUse& use, std::string_view function,
                                             std::string_view fieldText, const TSpoolValues* spool);

// "=", ">=", "<=", ">", "<", "<>" byte by byte, and "in" (text occurs inside
// value; an empty text never does). Any other operator is false.
bool CompareValue(std::string_view op, std::string_view text, std::string_view value);
// The six without "in".
bool CompareRowTypeValue(std::string_view op, std::string_view text, std::string_view value);

// One evaluation: a run of groups over rows in table order.
class TRuleEvaluation {
public:
    explicit TRuleEvaluation(const TRuleUse& use, const TSpoolValues* spool = nullptr);

    // Starts a group whose next row is its first row.
    void StartGroup();
    // Starts a group that has no first row: its rows combine with a false start.
    void StartGroupWithoutFirstRow();

    // Evaluates one row on its field text and combines it; answers the row's
    // own result. A row that compares nothing repeats the result of the last
    // row compared in this evaluation (false before any).
    bool AddRow(const TRuleRow& row, std::string_view fieldText);
    // Combines a row whose result was found otherwise ("CAMBIA", a failed row
    // that counts as false).
    void AddResult(std::string_view ifText, bool rowResult);

    bool Result() const { return result_; }
    bool LastRowResult() const { return lastRow_; }
    const TRuleUse& Use() const { return use_; }

private:
    TRuleUse use_;
    const TSpoolValues* spool_;
    bool result_ = false;
    bool expectFirst_ = true;
    bool lastRow_ = false;
};

} // namespace conversion
