/*
 * Checks template recognition, row-type detection and the user-to-group lookup against rule tables
 * built in memory. MatchTemplates gets a TRecognitionTable, a field source read from a vector of
 * body lines, the spool header values and an optional log. It returns the names of the templates
 * whose rule groups hold, here in template order. DetectRowType reads its fields from a single
 * line. GroupOfUser maps a user through "user=GROUP" lines.
 */
#include "TemplateFixtures.h"
#include "conversion/spool/RowTypeDetection.h"
#include "conversion/spool/UserGroup.h"
#include "conversion/templates/TemplateMatching.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

using namespace conversion;
using namespace testing_templates;

namespace {

// The body field rule: columns da..a of line top; a negative line fails.
TFieldSource BodyField(const std::vector<std::string>& body) {
    // The returned rule captures body by reference, so the vector must outlive every call; top, da
    // and a are the line, the first column and the last column.
    return [&body](int top, int da, int a) -> std::string {
        if (top < 0)
            throw core::Exception("List index out of bounds (" + std::to_string(top) + ")");
        if (top >= static_cast<int>(body.size()))
            return {};
        const std::string& line = body[static_cast<std::size_t>(top)];
        // A negative start column reads from column 0, and a start past the line's end or an end
        // before the start gives empty text. For example, top 0, da 0 and a 6 on "FATTURA   n.
        // 0042" take 7 characters, "FATTURA"; substr stops at the line's end when a lies beyond
        // it.
        const int from = std::max(da, 0);
        if (from >= static_cast<int>(line.size()) || a < da)
            return {};
        return line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(a - da + 1));
    };
}

// The arguments fill the row in order: template name, row number, IF, function, line, first
// column, last column, operator and value.
TRecognitionRow Rule(std::string modello, int n, std::string ifText, std::string function, int top, int da,
                     int a, std::string op, std::string value) {
    TRecognitionRow row;
    row.Modello = std::move(modello);
    row.NrRiga = n;
    row.IF = std::move(ifText);
    row.Function = std::move(function);
    row.Top = top;
    row.Da = da;
    row.A = a;
    row.Operator = std::move(op);
    row.Value = std::move(value);
    return row;
}

} // namespace

TEST(TemplateRecognition, MatchesEveryTemplateWhoseGroupHolds) {
    const std::vector<std::string> body = {"FATTURA   n. 0042", "cliente rossi", "   Totale   "};
    TRecognitionTable rules;
    // a: two rows that both hold.
    rules.Insert(Rule("a.zvg", 1, "", "", 0, 0, 6, "=", "FATTURA"));
    // Columns 8..12 of "cliente rossi" are "rossi", which uppercases to "ROSSI", so both rows of a
    // hold.
    rules.Insert(Rule("a.zvg", 2, "AND", "UPPERCASE", 1, 8, 12, "=", "ROSSI"));
    // b: (false or true) and false.
    rules.Insert(Rule("b.zvg", 1, "", "", 0, 0, 6, "=", "BOLLA"));
    rules.Insert(Rule("b.zvg", 2, "OR", "TRIM", 2, 0, 11, "=", "Totale"));
    rules.Insert(Rule("b.zvg", 3, "AND", "", 0, 0, 0, "=", "X"));
    // c: header functions.
    rules.Insert(Rule("c.zvg", 1, "", "UTENTE_SPOOL", 0, 0, 0, "=", "rossi"));
    // The spool values below leave the group empty, and an empty group reads as "AZIENDA". User
    // "rossi", module "M2" in "M1,M2", job "LAV" not empty and data "dati" >= "d" then make c
    // hold.
    rules.Insert(Rule("c.zvg", 2, "AND", "GRUPPO_SPOOL", 0, 0, 0, "=", "AZIENDA"));
    rules.Insert(Rule("c.zvg", 3, "AND", "MODULO", 0, 0, 0, "in", "M1,M2"));
    rules.Insert(Rule("c.zvg", 4, "AND", "NOME_LAVORO", 0, 0, 0, "<>", ""));
    rules.Insert(Rule("c.zvg", 5, "AND", "DATI_UTENTE", 0, 0, 0, ">=", "d"));
    // d: UPPERCASE against a lower-case value never matches.
    rules.Insert(Rule("d.zvg", 1, "", "UPPERCASE", 1, 8, 12, "=", "rossi"));
    // e: an unknown function repeats d's result (false), then an OR holds.
    rules.Insert(Rule("e.zvg", 1, "", "BOH", 0, 0, 0, "=", "F"));
    rules.Insert(Rule("e.zvg", 2, "OR", "", 0, 13, 16, ">", "0041"));
    // f: a line beyond the body reads as empty text.
    rules.Insert(Rule("f.zvg", 1, "", "", 40, 0, 5, "=", ""));

    // The spool values are, in order, user, user data, module, job name and group.
    const TSpoolValues spool{"rossi", "dati", "M2", "LAV", ""};
    TLogLines log;
    const auto list = MatchTemplates(rules, BodyField(body), spool, &log);
    EXPECT_EQ(list, std::vector<std::string>({"a.zvg", "c.zvg", "e.zvg", "f.zvg"}));
    // No row in these tables throws, so nothing is logged.
    EXPECT_TRUE(log.Lines.empty());
}

TEST(TemplateRecognition, AFailingRowIsLoggedCountsFalseAndTheRestGoesOn) {
    const std::vector<std::string> body = {"ABC"};
    TRecognitionTable rules;
    // Line -1 makes the field rule throw, so the failure is logged under the template's name and a
    // counts as false.
    rules.Insert(Rule("a.zvg", 1, "", "", -1, 0, 2, "=", "ABC"));
    rules.Insert(Rule("b.zvg", 1, "", "", 0, 0, 2, "=", "ABC"));
    // true OR a failing row stays true, so b is listed.
    rules.Insert(Rule("b.zvg", 2, "OR", "", -3, 0, 2, "=", "ABC"));
    rules.Insert(Rule("c.zvg", 1, "", "", 0, 0, 2, "=", "ABC"));
    // An AND with a failing row makes c false; a, b and c each log one line, three in all.
    rules.Insert(Rule("c.zvg", 2, "AND", "", -3, 0, 2, "=", "ABC"));
    TLogLines log;
    const auto list = MatchTemplates(rules, BodyField(body), TSpoolValues{}, &log);
    EXPECT_EQ(list, std::vector<std::string>({"b.zvg"}));
    ASSERT_EQ(log.Lines.size(), 3u);
    EXPECT_EQ(log.Lines[0], "Errore Riconoscimento Template a.zvg: List index out of bounds (-1)");
    // A null log gives the same single match, and an empty table gives an empty list.
    EXPECT_EQ(MatchTemplates(rules, BodyField(body), TSpoolValues{}, nullptr).size(), 1u);
    EXPECT_TRUE(MatchTemplates(TRecognitionTable{}, BodyField(body), TSpoolValues{}, nullptr).empty());
}

TEST(RowType, TheFirstRowTypeWhoseRulesHoldOrOne) {
    auto rule = [](int rowType, int n, std::string ifText, std::string function, int da, int a,
                   std::string op, std::string value) {
        TRowTypeRule r;
        r.RowType = rowType;
        r.NrRiga = n;
        r.IF = std::move(ifText);
        r.Function = std::move(function);
        r.Da = da;
        r.A = a;
        r.Operator = std::move(op);
        r.Value = std::move(value);
        return r;
    };
    // Types are tried in ascending row type, not in insertion order: "TT" satisfies types 3 and 5,
    // yet 3 comes back.
    TRuleTable<TRowTypeRule> rules;
    rules.Insert(rule(5, 1, "", "", 0, 1, "=", "TT"));
    rules.Insert(rule(2, 1, "", "TRIM", 0, 3, "=", "AB"));
    rules.Insert(rule(2, 2, "AND", "", 4, 4, "in", "X")); // "in" is not offered here: false
    rules.Insert(rule(3, 1, "", "UPPERCASE", 0, 1, "=", "TT"));
    rules.Insert(rule(3, 2, "OR", "MODULO", 0, 0, "=", "")); // repeats the row before
    rules.Insert(rule(4, 1, "", "", -5, 1, "=", "TT"));      // a column before the start
    struct Case {
        const char* line;
        int expected;
    };
    // "tt  " uppercases columns 0..1 to "TT", so type 3 holds. " AB X" trims to "AB" for type 2,
    // but that type's "in" row is false and no other type holds, so the default 1 comes back. "xx"
    // and "" hold nothing.
    for (const Case& c : std::vector<Case>{{"tt  ", 3}, {"TT", 3}, {" AB X", 1}, {"xx", 1}, {"", 1}})
        EXPECT_EQ(DetectRowType(rules, c.line, nullptr), c.expected) << c.line;

    TRuleTable<TRowTypeRule> onlyThree;
    onlyThree.Insert(rule(3, 1, "", "", 0, 1, "=", "NO"));
    // A single failing type, or no rules at all, also gives row type 1.
    EXPECT_EQ(DetectRowType(onlyThree, "TT", nullptr), 1);
    EXPECT_EQ(DetectRowType(TRuleTable<TRowTypeRule>{}, "TT", nullptr), 1);

    // Row type 0 first: no first row, so a plain row combines with a false start.
    TRuleTable<TRowTypeRule> zero;
    zero.Insert(rule(0, 1, "", "", 0, 1, "=", "TT"));
    zero.Insert(rule(7, 1, "", "", 0, 1, "=", "TT"));
    // Type 0's row "TT" = "TT" is folded into the false start and stays false, so type 7 wins.
    EXPECT_EQ(DetectRowType(zero, "TT", nullptr), 7);
    zero.Insert(rule(0, 2, "OR", "", 0, 1, "=", "TT"));
    // An OR row that holds makes (false and true) or true, so type 0 is now the first type that
    // holds.
    EXPECT_EQ(DetectRowType(zero, "TT", nullptr), 0);
}

TEST(UserGroup, FirstMatchingLineLetterCaseIgnored) {
    const std::vector<std::string> groups = {"bianchi=MAGAZZINO", "Rossi=VENDITE", "rossi=ALTRO", "verdi"};
    // "Rossi" matches "ROSSI" regardless of case, and the first of the two rossi lines decides.
    EXPECT_EQ(GroupOfUser(&groups, "ROSSI"), "VENDITE");
    // A line without '=' gives an empty group, as does an unknown user; with no list at all the
    // group is "AZIENDA".
    EXPECT_EQ(GroupOfUser(&groups, "verdi"), "");
    EXPECT_EQ(GroupOfUser(&groups, "neri"), "");
    EXPECT_EQ(GroupOfUser(nullptr, "rossi"), "AZIENDA");
}
