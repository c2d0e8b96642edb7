/*
 * Checks the rule evaluation pieces one by one. ApplyRuleFunction turns a field into the text to
 * compare for a given rule use. CompareValue and CompareRowTypeValue apply an operator.
 * TRuleEvaluation folds the row results of a group from left to right. The uses differ in which
 * functions they offer and in how an IF other than AND or OR combines.
 */
#include "conversion/templates/RuleEvaluation.h"

#include <gtest/gtest.h>

using namespace conversion;

namespace {

// Only IF, function, operator and value are set; the other fields of the row keep their defaults.
TRuleRow Row(std::string ifText, std::string function, std::string op, std::string value) {
    TRuleRow row;
    row.IF = std::move(ifText);
    row.Function = std::move(function);
    row.Operator = std::move(op);
    row.Value = std::move(value);
    return row;
}

// The spool values are, in order, user, user data, module, job name and group, as the function
// cases below show.
const TSpoolValues kSpool{"rossi", "dati utente", "MOD01", "LAVORO", "VENDITE"};

} // namespace

TEST(RuleEvaluation, FunctionsGiveTheComparedTextPerUse) {
    struct Case {
        const TRuleUse* use;
        const char* function;
        const char* field;
        std::optional<std::string> expected;
    };
    // std::nullopt means the use does not offer that function. Surrounding blanks of the function
    // name are dropped but letter case counts, so "  UPPERCASE " works and "uppercase" does not.
    // TRIM also drops the tab and the \x01 byte.
    const std::vector<Case> cases = {
        {&kBreakUse, "", " ab c ", " ab c "},
        {&kBreakUse, "  UPPERCASE ", "\xe8 ab", "\xe8 AB"}, // only a to z change
        {&kBreakUse, "TRIM", "\t ab \x01", "ab"},
        {&kBreakUse, "UPPERCASE_TRIM", "  ab ", "AB"},
        {&kBreakUse, "uppercase", "ab", std::nullopt}, // names count letter case
        {&kBreakUse, "UTENTE_SPOOL", "ab", std::nullopt},
        {&kRowTypeUse, "MODULO", "ab", std::nullopt},
        {&kDocConditionUse, "UTENTE_SPOOL", "ab", "rossi"},
        {&kDocConditionUse, "GRUPPO_SPOOL", "ab", "VENDITE"},
        {&kDocConditionUse, "DATI_UTENTE", "ab", "dati utente"},
        {&kDocConditionUse, "MODULO", "ab", std::nullopt},
        {&kRecognitionUse, "MODULO", "ab", "MOD01"},
        {&kRecognitionUse, "NOME_LAVORO", "ab", "LAVORO"},
        {&kRecognitionUse, "SCONOSCIUTA", "ab", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyRuleFunction(*c.use, c.function, c.field, &kSpool), c.expected) << c.function;

    TSpoolValues noGroup = kSpool;
    noGroup.Gruppo.clear();
    // An empty group makes GRUPPO_SPOOL give "AZIENDA".
    EXPECT_EQ(ApplyRuleFunction(kRecognitionUse, "GRUPPO_SPOOL", "", &noGroup), "AZIENDA");
}

TEST(RuleEvaluation, OperatorsCompareBytesAsUnsignedCodes) {
    struct Case {
        const char* op;
        const char* text;
        const char* value;
        bool expected;
    };
    // Operators must match exactly: "IN", " =", "==", "CAMBIA" and "" are all false. Bytes compare
    // as unsigned, so "\xe8" (232) is greater than "z" (122). "in" looks for the text among the
    // comma-separated values, and empty text is never found.
    const std::vector<Case> cases = {
        {"=", "ABC", "ABC", true},   {"=", "abc", "ABC", false}, {"=", "ABC ", "ABC", false},
        {"<>", "ABC", "ABD", true},  {"<", "AB", "ABC", true},   {">", "ABC", "AB", true},
        {">=", "B", "B", true},      {"<=", "B", "A", false},    {">", "\xe8", "z", true},
        {"in", "B", "A,B,C", true},  {"in", "", "A,B,C", false}, {"in", "D", "A,B,C", false},
        {"IN", "B", "A,B,C", false}, {" =", "A", "A", false},    {"CAMBIA", "A", "A", false},
        {"==", "A", "A", false},     {"", "A", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareValue(c.op, c.text, c.value), c.expected) << c.op << " " << c.text << " " << c.value;
    // The row-type comparison rejects "in" but keeps the other operators, such as "<>".
    EXPECT_FALSE(CompareRowTypeValue("in", "B", "A,B,C"));
    EXPECT_TRUE(CompareRowTypeValue("<>", "B", "A"));
}

TEST(RuleEvaluation, RowsCombineFromLeftToRightWithoutPrecedence) {
    struct Case {
        const char* name;
        const TRuleUse* use;
        std::vector<std::pair<std::string, bool>> rows; // IF, row result
        bool expected;
    };
    // Each row compares "X" with "X" (true) or "Y" (false). The first row's IF is ignored, and
    // later rows fold in order, so "(T or F) and F" is false. An IF other than AND or OR, letter
    // case counting, leaves the result alone in recognition and line-operation use, and acts as
    // AND in break and page-operation use.
    const std::vector<Case> cases = {
        {"a first AND row decides alone", &kRecognitionUse, {{"AND", true}}, true},
        {"a first OR row decides alone", &kRecognitionUse, {{"OR", false}}, false},
        {"(T or F) and F", &kRecognitionUse, {{"", true}, {"OR", false}, {"AND", false}}, false},
        {"(F and T) or T", &kRecognitionUse, {{"", false}, {"AND", true}, {"OR", true}}, true},
        {"other IF leaves it", &kRecognitionUse, {{"", true}, {"XOR", false}}, true},
        {"IF counts case", &kRecognitionUse, {{"", true}, {"and", false}}, true},
        {"other IF as AND", &kBreakUse, {{"", true}, {"", false}}, false},
        {"other IF as AND, true", &kPageOperationUse, {{"", true}, {"X", true}}, true},
        {"other IF unchanged in lines", &kLineOperationUse, {{"", false}, {"", true}}, false},
    };
    for (const Case& c : cases) {
        // StartGroup opens the group, AddRow takes each row with the field text "X", and Result
        // gives the folded value.
        TRuleEvaluation evaluation(*c.use);
        evaluation.StartGroup();
        for (const auto& [ifText, result] : c.rows)
            evaluation.AddRow(Row(ifText, "", "=", result ? "X" : "Y"), "X");
        EXPECT_EQ(evaluation.Result(), c.expected) << c.name;
    }
}

TEST(RuleEvaluation, ARowThatComparesNothingRepeatsTheLastRowCompared) {
    TRuleEvaluation evaluation(kRowTypeUse);
    evaluation.StartGroup();
    // MODULO is not offered for row types, so this row compares nothing; with no earlier
    // comparison it gives false.
    EXPECT_FALSE(evaluation.AddRow(Row("", "MODULO", "=", "X"), "X")) << "false before any row";
    // false OR ("X" = "X") gives true, and the MODULO row after it repeats that true.
    EXPECT_TRUE(evaluation.AddRow(Row("OR", "", "=", "X"), "X"));
    EXPECT_TRUE(evaluation.AddRow(Row("AND", "MODULO", "=", "nothing"), "X"));
    EXPECT_TRUE(evaluation.Result());
    // Across groups of one evaluation the last compared row is remembered.
    evaluation.StartGroup();
    // NOME_LAVORO is not offered for row types either, so the true from the previous group is
    // repeated.
    EXPECT_TRUE(evaluation.AddRow(Row("", "NOME_LAVORO", "=", "Z"), "X"));
    EXPECT_TRUE(evaluation.Result());

    // A group without a first row starts false; an OR can still make it true.
    evaluation.StartGroupWithoutFirstRow();
    // This first row is folded into the false start and stays false.
    evaluation.AddRow(Row("", "", "=", "X"), "X");
    EXPECT_FALSE(evaluation.Result());
    evaluation.AddRow(Row("OR", "", "=", "X"), "X");
    EXPECT_TRUE(evaluation.Result());
}
