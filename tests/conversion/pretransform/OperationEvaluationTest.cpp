// Which operations fire: conditions that hold and fail, their functions and
// combination, "CAMBIA" with its reference values, and the log lines of
// conditions that fail.
#include "conversion/pretransform/OperationEvaluation.h"
#include "../EngineTestSupport.h"
#include "PreTransformSupport.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace pretransform_test;
using conversion::TOpeConditionRow;
using conversion::TOperationKind;

// Holds both rule tables of a test. View() hands them together to the evaluation functions.
struct Tables {
    conversion::TRuleTable<conversion::TOperationRow> Operations;
    conversion::TRuleTable<TOpeConditionRow> Conditions;
    conversion::TOperationTables View() const { return {Operations, Conditions}; }
};

const Lines kPage = {"FATTURA 001", "cliente rossi  "};

// A condition of operation 1 on page line top (ignored by line operations).
TOpeConditionRow C(int nr, std::string ifText, std::string function, int top, int da, int a, std::string op,
                   std::string value) {
    return Condition(1, nr, std::move(ifText), std::move(function), top, da, a, std::move(op),
                     std::move(value));
}

// Each case is evaluated twice: as a page operation on all of kPage and as a line operation on
// kPage[0] alone.
struct ConditionCase {
    const char* name;
    std::vector<TOpeConditionRow> conditions;
    bool pageFires; // as a page operation on kPage
    bool lineFires; // as a line operation on kPage[0]
};

TEST(OperationEvaluation, ConditionsThatHoldAndFail) {
    const ConditionCase cases[] = {
        {"= holds", {C(1, "", "", 0, 0, 6, "=", "FATTURA")}, true, true},
        {"= fails", {C(1, "", "", 0, 0, 6, "=", "fattura")}, false, false},
        {"UPPERCASE", {C(1, "", "UPPERCASE", 1, 0, 6, "=", "CLIENTE")}, true, false},
        {"TRIM", {C(1, "", " TRIM ", 1, 8, 14, "=", "rossi")}, true, false},
        {"UPPERCASE_TRIM", {C(1, "", "UPPERCASE_TRIM", 1, 8, 14, "=", "ROSSI")}, true, false},
        {"< and >= byte by byte",
         {C(1, "", "", 0, 8, 10, "<", "002"), C(2, "AND", "", 0, 8, 10, ">=", "001")},
         true,
         true},
        {"<>", {C(1, "", "", 0, 8, 10, "<>", "001")}, false, false},
        {"in", {C(1, "", "", 0, 8, 10, "in", "000,001,002")}, true, true},
        {"in with empty text", {C(1, "", "", 5, 30, 40, "in", "000,001")}, false, false},
        {"CAMBIA compares as false", {C(1, "", "", 0, 0, 0, "CAMBIA", "")}, false, false},
        {"unknown operator", {C(1, "", "", 0, 0, 6, "==", "FATTURA")}, false, false},
        {"false OR true", {C(1, "", "", 0, 0, 0, "=", "X"), C(2, "OR", "", 0, 0, 0, "=", "F")}, true, true},
        {"true AND false",
         {C(1, "", "", 0, 0, 0, "=", "F"), C(2, "AND", "", 0, 0, 0, "=", "X")},
         false,
         false},
        {"the first row's IF is not read", {C(1, "AND", "", 0, 0, 0, "=", "F")}, true, true},
        {"another IF: as AND for pages, unchanged for lines",
         {C(1, "", "", 0, 0, 0, "=", "F"), C(2, "or", "", 0, 0, 0, "=", "X")},
         false,
         true},
        {"an unknown function repeats the row before",
         {C(1, "", "", 0, 0, 0, "=", "F"), C(2, "AND", "LOWERCASE", 0, 0, 0, "=", "nothing")},
         true,
         true},
        {"an unknown function on the first row is false",
         {C(1, "", "MODULO", 0, 0, 0, "=", "")},
         false,
         false},
        {"no conditions never fire", {}, false, false},
    };
    // SCOPED_TRACE puts the case name on any failure, and the streamed control names the
    // evaluation kind.
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* control : {"PAGINA", "DETTAGLIO"}) {
            Tables t;
            // Operation 2 has no condition rows, so the AGGIUNGI checks show that an operation
            // without conditions does not fire.
            t.Operations.Insert(Operation(1, control, "ESCLUDI"));
            t.Operations.Insert(Operation(2, control, "AGGIUNGI")); // no conditions of its own
            for (const auto& condition : c.conditions)
                t.Conditions.Insert(condition);
            Lines memory;
            testsupport::RecordingLog log;
            // Only page evaluation takes the change memory. Line evaluation gets just the text of
            // one line.
            const auto result = std::string(control) == "PAGINA"
                                    ? conversion::EvaluatePageOperations(t.View(), kPage, memory, &log)
                                    : conversion::EvaluateLineOperations(t.View(), kPage[0], &log);
            const bool expected = std::string(control) == "PAGINA" ? c.pageFires : c.lineFires;
            EXPECT_EQ(result.Has(TOperationKind::Escludi), expected) << control;
            EXPECT_FALSE(result.Has(TOperationKind::Aggiungi)) << control;
            // Exactly one operation fires when the case holds, and none when it fails.
            EXPECT_EQ(result.Operations.count(), expected ? 1u : 0u) << control;
            EXPECT_TRUE(result.Text.empty());
            // None of these cases logs anything, including the out-of-range and unknown-function
            // ones.
            EXPECT_TRUE(log.Lines.empty());
        }
    }
}

// Six DETTAGLIO operations, each with its own condition that holds on "F", column 0 of "FATTURA".
// Only the lower-case keyword maps to no kind, so five fire.
TEST(OperationEvaluation, EveryKeywordAndEveryOperationWithTheRowType) {
    Tables t;
    const char* keywords[] = {"NUOVO_DOCUMENTO",        "ESCLUDI",        "INSERISCI", "AGGIUNGI",
                              "UNISCI_ALLA_PRECEDENTE", "nuovo_documento"};
    for (int i = 0; i < 6; ++i)
        t.Operations.Insert(Operation(i + 1, "DETTAGLIO", keywords[i]));
    // Operations 1 and 2 share one condition by row type 1 and 2; the rest
    // have one each.
    for (int i = 1; i <= 6; ++i)
        t.Conditions.Insert(Condition(i, 1, "", "", 0, 0, 0, "=", "F"));
    // A null log is accepted here.
    const auto result = conversion::EvaluateLineOperations(t.View(), "FATTURA", nullptr);
    EXPECT_EQ(result.Operations.count(), 5u) << "a keyword in lower case is no operation";
    for (auto kind : {TOperationKind::NuovoDocumento, TOperationKind::Escludi, TOperationKind::Inserisci,
                      TOperationKind::Aggiungi, TOperationKind::UnisciAllaPrecedente})
        EXPECT_TRUE(result.Has(kind));
}

// memory and log live in the fixture, so successive Evaluate calls in one test behave like
// successive pages.
class ChangeConditions : public ::testing::Test {
protected:
    Tables t;
    Lines memory;
    testsupport::RecordingLog log;

    conversion::TResultOperations Evaluate(const Lines& page) {
        return conversion::EvaluatePageOperations(t.View(), page, memory, &log);
    }
};

TEST_F(ChangeConditions, TheFirstPageStoresTheValuesAndNeverCountsAsChanged) {
    t.Operations.Insert(Operation(3, "PAGINA", "NUOVO_DOCUMENTO"));
    t.Conditions.Insert(Condition(3, 1, "", "", 0, 0, 2, "CAMBIA", ""));
    t.Conditions.Insert(Condition(3, 2, "OR", "TRIM", 1, 0, 4, "CAMBIA", ""));

    EXPECT_FALSE(Evaluate({"AAA", "x"}).Has(TOperationKind::NuovoDocumento));
    EXPECT_EQ(memory, (Lines{"31=AAA", "3OR2=x"})) << "row type and IF, then NrRiga";

    EXPECT_FALSE(Evaluate({"AAA", "x   "}).Has(TOperationKind::NuovoDocumento)) << "TRIM on both values";
    EXPECT_EQ(memory, (Lines{"31=AAA", "3OR2=x"})) << "kept until a new document";

    EXPECT_TRUE(Evaluate({"AAA", "y"}).Has(TOperationKind::NuovoDocumento));
    EXPECT_EQ(memory, (Lines{"31=AAA", "3OR2=y"})) << "the new document's values, as cut";

    EXPECT_FALSE(Evaluate({"AAA", "y"}).Has(TOperationKind::NuovoDocumento));
    EXPECT_TRUE(Evaluate({"BBB", "y"}).Has(TOperationKind::NuovoDocumento));
    EXPECT_TRUE(log.Lines.empty());
}

// Once operation 1 has stored "11=A" the memory is no longer empty, so operation 2 stores nothing
// on the first page. On the second page operation 1 sees "A" again and does not fire.
TEST_F(ChangeConditions, OnlyOperationsVisitedWhileTheMemoryIsEmptyStore) {
    t.Operations.Insert(Operation(1, "PAGINA", "ESCLUDI"));
    t.Operations.Insert(Operation(2, "PAGINA", "NUOVO_DOCUMENTO"));
    t.Conditions.Insert(Condition(1, 1, "", "", 0, 0, 0, "CAMBIA", ""));
    t.Conditions.Insert(Condition(2, 1, "", "", 0, 1, 1, "CAMBIA", ""));
    Evaluate({"AB"});
    EXPECT_EQ(memory, (Lines{"11=A"}));
    // Operation 2's value was never stored: against the empty text it differs.
    const auto result = Evaluate({"AB"});
    EXPECT_TRUE(result.Has(TOperationKind::NuovoDocumento));
    EXPECT_FALSE(result.Has(TOperationKind::Escludi));
    EXPECT_EQ(memory, (Lines{"11=A", "21=B"}));
}

TEST_F(ChangeConditions, WithoutANewDocumentThePrimingRepeatsOnEveryPage) {
    // The only operation is no new document, so the memory is never replaced;
    // a priming run that stores nothing leaves it empty for the next page.
    t.Operations.Insert(Operation(1, "PAGINA", "NUOVO_DOCUMENTO"));
    t.Conditions.Insert(Condition(1, 1, "", "", 0, 0, 0, "=", "Z"));
    Evaluate({"A"});
    EXPECT_TRUE(memory.empty());
    // A plain "=" condition fires with an empty memory, and it leaves the memory empty because it
    // has no CAMBIA value to store.
    EXPECT_TRUE(Evaluate({"Z"}).Has(TOperationKind::NuovoDocumento));
    EXPECT_TRUE(memory.empty());
}

// Top -1 makes the CAMBIA row fail with two log lines at level 0 and nothing stored. The next row,
// "F" at column 0, then decides the result alone, so ESCLUDI fires.
TEST(OperationFailures, AFailingPageConditionIsLoggedAndSkipped) {
    Tables t;
    t.Operations.Insert(Operation(1, "PAGINA", "ESCLUDI"));
    t.Conditions.Insert(Condition(1, 1, "", "", -1, 0, 0, "CAMBIA", ""));
    // The failing row does not count as the first: the next one is.
    t.Conditions.Insert(Condition(1, 2, "AND", "", 0, 0, 0, "=", "F"));
    Lines memory;
    testsupport::RecordingLog log;
    EXPECT_TRUE(
        conversion::EvaluatePageOperations(t.View(), kPage, memory, &log).Has(TOperationKind::Escludi));
    EXPECT_TRUE(memory.empty());
    EXPECT_EQ(log.Lines,
              (std::vector<std::pair<int, std::string>>{{0, "Mh. List index out of bounds (-1)"},
                                                        {0, "Mk. List index out of bounds (-1)"}}));
}

// The callback supplies the text tested by each condition row. The exception thrown for row 2
// becomes one "M5." log line with its message, and that row is skipped, so the true result of row
// 1 stands.
TEST(OperationFailures, AFailingLineConditionIsLoggedAndSkipped) {
    Tables t;
    t.Operations.Insert(Operation(1, "DETTAGLIO", "ESCLUDI"));
    t.Conditions.Insert(Condition(1, 1, "", "", 0, 0, 0, "=", "F"));
    t.Conditions.Insert(Condition(1, 2, "AND", "", 0, 0, 0, "=", "nothing"));
    testsupport::RecordingLog log;
    const auto result = conversion::EvaluateLineOperations(
        t.View(),
        [](const TOpeConditionRow& c) -> std::string {
            if (c.NrRiga == 2)
                throw core::Exception("campo illeggibile");
            return "F";
        },
        &log);
    EXPECT_TRUE(result.Has(TOperationKind::Escludi));
    EXPECT_EQ(log.Lines, (std::vector<std::pair<int, std::string>>{{0, "M5. campo illeggibile"}}));
}

} // namespace
