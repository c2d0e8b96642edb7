// Break rules decide where a document ends; document conditions on its first
// page decide which document types deliver it.
#include "ComposeSupport.h"
#include "core/ListError.h"

#include <gtest/gtest.h>

namespace {

using conversion::TBreakRow;
using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::Field;
using testing_compose::Rule;
using testing_compose::SaveType;
using Page = core::TStringList;

// Builds one break rule. Top is the page line, and Da and A are the first and last column,
// inclusive: Da 0 and A 1 read "ab" from "ab" in the key test below. op defaults to CAMBIA, which
// breaks when that text changes.
TBreakRow Break(int n, const std::string& ifText, const std::string& function, int top, int da, int a,
                const std::string& op = "CAMBIA", const std::string& value = "") {
    TBreakRow row;
    row.NrRiga = n;
    row.IF = ifText;
    row.Function = function;
    row.Top = top;
    row.Da = da;
    row.A = a;
    row.Operator = op;
    row.Value = value;
    return row;
}

// breaks[i - 1] is the expectation for pages[i]; the first page is checked on its own and never
// breaks.
struct BreakCase {
    const char* what;
    std::vector<TBreakRow> rules;
    std::vector<Page> pages;  // the first begins the document
    std::vector<bool> breaks; // for every later page
};

TEST(BreakRules, DecideWhichPagesStartANewDocument) {
    const std::vector<BreakCase> cases = {
        {"a change of the value breaks; the new value is the reference",
         {Break(1, "", "", 1, 0, 3)},
         {{"x", "0001"}, {"x", "0001"}, {"x", "0002"}, {"x", "0002"}, {"x", "0001"}},
         {false, true, false, true}},
        {"a change of blanks only is no change with TRIM",
         {Break(1, "", "TRIM", 0, 0, 5)},
         {{"  AB  "}, {"AB"}, {" AC"}},
         {false, true}},
        {"AND with a false comparison keeps the first page's values",
         {Break(1, "", "", 0, 0, 3), Break(2, "AND", "", 1, 0, 0, "=", "S")},
         {{"0001", "N"}, {"0002", "N"}, {"0002", "S"}},
         {false, true}},
        {"an empty IF combines like AND",
         {Break(1, "", "", 0, 0, 3), Break(2, "", "", 1, 0, 0, "=", "S")},
         {{"0001", "S"}, {"0002", "N"}, {"0002", "S"}},
         {false, true}},
        {"OR breaks on either",
         {Break(1, "", "", 0, 0, 3), Break(2, "OR", "", 1, 0, 0, "=", "S")},
         {{"0001", "N"}, {"0001", "S"}, {"0001", "N"}},
         {true, false}},
        {"a table that only compares values never breaks",
         {Break(1, "", "", 0, 0, 5, "=", "INIZIO"), Break(2, "OR", "", 0, 0, 5, "<>", "INIZIO")},
         {{"INIZIO"}, {"segue"}, {"INIZIO"}},
         {false, false}},
        {"an operator outside the seven is false",
         {Break(1, "", "", 0, 0, 0, "=>", "A")},
         {{"B"}, {"B"}},
         {false}},
        {"an unknown function repeats the row before: false at first",
         {Break(1, "", "MODULO", 0, 0, 3)},
         {{"0001"}, {"0002"}},
         {false}},
    };
    for (const BreakCase& c : cases) {
        // A fresh Engine for each case, so no rules or remembered values carry over between cases.
        Engine e;
        for (const TBreakRow& row : c.rules)
            e.engine->CDSRottura.Insert(row);
        EXPECT_FALSE(e.engine->CheckBreak(c.pages[0])) << c.what;
        for (std::size_t i = 1; i < c.pages.size(); ++i)
            EXPECT_EQ(e.engine->CheckBreak(c.pages[i]), c.breaks[i - 1]) << c.what << ", page " << i;
    }
}

TEST(BreakRules, KeysAreIfAndRowNumberAndANegativeTopIsAFault) {
    Engine e;
    e.engine->CDSRottura.Insert(Break(3, " OR ", "", 0, 0, 1));
    e.engine->CheckBreak({"ab"});
    // The remembered value is keyed by the trimmed IF text plus the row number: " OR " and 3 give
    // "OR3".
    EXPECT_EQ(e.engine->ChangeMemory, Page({"OR3=ab"}));

    e.engine->CDSRottura.Insert(Break(4, "", "", -1, 0, 1));
    // A rule with Top -1 makes CheckBreak throw core::ListError instead of answering false.
    EXPECT_THROW(e.engine->CheckBreak({"cd"}), core::ListError);

    Engine sub;
    // A non-main engine never breaks and remembers nothing.
    sub.engine->IsMain = false;
    sub.engine->CDSRottura.Insert(Break(1, "", "", 0, 0, 1));
    sub.engine->CheckBreak({"ab"});
    EXPECT_FALSE(sub.engine->CheckBreak({"cd"}));
    EXPECT_TRUE(sub.engine->ChangeMemory.empty());
}

// The lines of the log that say which documents were saved.
std::vector<std::string> Saves(const Engine& e) {
    std::vector<std::string> saves;
    for (const std::string& line : e.service.Lines)
        if (line.rfind("Inizio Operazione Salva ", 0) == 0)
            saves.push_back(line.substr(24));
    return saves;
}

TEST(DocumentDelivery, EveryTypeWhoseConditionsHoldDeliversInRowTypeOrder) {
    Engine e;
    const std::string xml = Composed(
        "<__mo N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"0\" A=\"3\"/>" + Field("__f", "Numero", 10, 0, 3) +
            SaveType(3, "C:\\tre_&lt;Numero&gt;.jpg", "", Rule("__o", 3, 1, "", "", 1, 0, 1, "=", "IT")) +
            SaveType(1, "C:\\uno_&lt;Numero&gt;.jpg") +
            SaveType(2, "C:\\due_&lt;Numero&gt;.jpg", "",
                     Rule("__o", 2, 1, "", "GRUPPO_SPOOL", 0, 0, 0, "=", "AZIENDA") +
                         Rule("__o", 2, 2, "", "MODULO", 0, 0, 0, "=", "x")),
        2);
    e.Convert(xml, {"0001", "IT\f", "0001", "IT\f", "0002", "FR\f"});
    EXPECT_EQ(Saves(e), std::vector<std::string>({"C:\\uno_0001.jpg", "C:\\due_0001.jpg", "C:\\tre_0001.jpg",
                                                  "C:\\uno_0002.jpg", "C:\\due_0002.jpg"}));
    // The document is emptied after its delivery, pictures kept.
    EXPECT_EQ(e.box.PagesCount(), 1);
    EXPECT_EQ(e.box.Page(0).Count(), 0);
}

TEST(DocumentDelivery, AConditionThatFailsCountsAsFalseAndTheDocumentIsStillEmptied) {
    Engine e;
    const std::string xml = Composed(
        "<__mo N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"0\" A=\"3\"/>" + Field("__f", "Numero", 10, 0, 3) +
            SaveType(1, "C:\\rotta_&lt;Numero&gt;.jpg", "", Rule("__o", 1, 1, "", "", -1, 0, 1, "=", "x")) +
            SaveType(2, "C:\\pagine_&lt;Numero&gt;.txt", "N=\"Numero\""),
        1);
    e.Convert(xml, {"0001\f", "0001\f", "0002\f"});
    EXPECT_TRUE(e.service.Logged("List index out of bounds (-1)"));
    EXPECT_EQ(Saves(e), std::vector<std::string>({"C:\\pagine_0001.txt", "C:\\pagine_0002.txt"}));
    // One line per page: the second document holds only its own page.
    EXPECT_EQ(testsupport::ReadFile(e.Out("pagine_0001.txt")), "0001\r\n0001\r\n");
    EXPECT_EQ(testsupport::ReadFile(e.Out("pagine_0002.txt")), "0002\r\n");
}

} // namespace
