// Whole runs: spool bodies through a template's settings and operation
// tables, compared page by page with the exact output.
#include "../EngineTestSupport.h"
#include "PreTransformSupport.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace pretransform_test;
using conversion::TPreTransformSettings;

// Run joins the pages into a form-feed body, runs PreTransform with rp rows per input page, and
// splits the result back into pages. The engine keeps its tables and change memory between Run
// calls within one test.
class PreTransformRun : public ::testing::Test {
protected:
    testsupport::ScratchFolder folder;
    testsupport::RecordingLog log;
    // Declared after log and folder because its constructor takes both of them.
    conversion::TDMMotore engine{log, folder.Path()};

    Pages Run(const Pages& input, int rp) {
        engine.Body = BodyOf(input);
        engine.PreTransform(rp);
        return PagesOf(engine.Body);
    }
    void AddOperation(int rowType, const std::string& control, const std::string& operation) {
        engine.CDSOperation.Insert(Operation(rowType, control, operation));
    }
    // A condition that holds when column 0 of the tested line (page line 0
    // for page operations) is `first`.
    void AddFirstCharCondition(int rowType, const std::string& first) {
        // Top 0, columns 0 to 0: the condition tests the first character of the line.
        engine.CDSOpeConditions.Insert(Condition(rowType, 1, "", "", 0, 0, 0, "=", first));
    }
};

// Header rows 0-1, detail rows 2-7, footer rows 8-9 of ten-row pages.
TPreTransformSettings TenRowPages(int rx) {
    // RX is the length of an output page. With 2 header and 2 footer rows, RX 10 leaves 6 detail
    // lines and RX 12 leaves 8.
    TPreTransformSettings s;
    s.TDT = 2;
    s.TDB = 7;
    s.RX = rx;
    return s;
}

// settings edits default settings, and pages is how many NumberedPage inputs the case runs.
struct LayoutCase {
    const char* name;
    std::function<void(TPreTransformSettings&)> settings;
    int pages; // numbered input pages of ten rows
    Pages expected;
};

// Worked case with RX 12: 8 detail lines fit per page. The 12 detail rows become 8, then 4 plus 4
// blanks before the footer. With TO and TOP 1, intermediate pages drop the footer and hold 10
// detail lines. With TOP 2 and RX 8, pages hold 4 detail lines, and the third page is exactly full
// with no footer. The lambdas use the comma operator to set several fields in one statement.
TEST_F(PreTransformRun, HeaderFooterAndPageRules) {
    const Lines h = Rows(1, 0, 1);
    const Lines f = Rows(2, 8, 9);
    const LayoutCase cases[] = {
        {"header of the first page, footer of the last, read when the block is written",
         [](auto& s) { s = TenRowPages(10); },
         2,
         {Cat({h, Rows(1, 2, 7), f}), Cat({h, Rows(2, 2, 7), f})}},
        {"the block's last page is filled with blank lines before the footer",
         [](auto& s) { s = TenRowPages(12); },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 3), f}), Cat({h, Rows(2, 4, 7), Blanks(4), f})}},
        {"TO TOP 0: blank lines stand for the footer on intermediate pages",
         [](auto& s) { s = TenRowPages(12), s.TO = true; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 3), Blanks(2)}), Cat({h, Rows(2, 4, 7), Blanks(4), f})}},
        {"TO TOP 1: detail rows fill intermediate pages, the footer closes the block",
         [](auto& s) { s = TenRowPages(12), s.TO = true, s.TOP = 1; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 5)}), Cat({h, Rows(2, 6, 7), Blanks(6), f})}},
        {"TO TOP 1, last page full: the footer goes onto a page of header, blanks and footer",
         [](auto& s) { s = TenRowPages(8), s.TO = true, s.TOP = 1; },
         2,
         {Cat({h, Rows(1, 2, 7)}), Cat({h, Rows(2, 2, 7)}), Cat({h, Blanks(4), f})}},
        {"TO TOP 1, the footer does not fit under the last line",
         [](auto& s) { s = TenRowPages(15), s.TO = true, s.TOP = 1; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 7)}), Cat({h, Blanks(11), f})}},
        {"TO TOP 2, last page exactly full: shorter pages and no footer at all",
         [](auto& s) { s = TenRowPages(8), s.TO = true, s.TOP = 2; },
         2,
         {Cat({h, Rows(1, 2, 5)}), Cat({h, Rows(1, 6, 7), Rows(2, 2, 3)}), Cat({h, Rows(2, 4, 7)})}},
        {"TO TOP 2, last page not full: shorter pages, the last closed with blanks and the footer",
         [](auto& s) { s = TenRowPages(12), s.TO = true, s.TOP = 2; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 3)}), Cat({h, Rows(2, 4, 7), Blanks(4), f})}},
        {"a header of Limit lines or more puts the whole block on one page",
         [](auto& s) { s = TenRowPages(5), s.TDT = 9, s.TDB = 9; },
         2,
         {Cat({Rows(1, 0, 8), {"1.9", "2.9"}})}},
        {"rows not set: header rows 0 to RP-2, the last row is the only detail row",
         [](auto& s) { s.RX = 4; },
         2,
         {Cat({Rows(1, 0, 8), {"1.9", "2.9"}})}},
        {"no header or footer rows: one block of RX lines per page",
         [](auto& s) { s.TDT = 0, s.TDB = 9, s.RX = 8; },
         2,
         {Rows(1, 0, 7), Cat({Rows(1, 8, 9), Rows(2, 0, 5)}), Cat({Rows(2, 6, 9), Blanks(4)})}},
        // The first page's own header (row 0) and detail rows (1 to 3).
        {"TF TH THR 0: the first page's header, not repeated on continuation pages",
         [](auto& s) { s = TenRowPages(10), s.TF = s.TH = true, s.TDFT = 1, s.TDFB = 3; },
         2,
         {Cat({{"1.0"}, Rows(1, 1, 3), Rows(2, 2, 5), f}), Cat({Rows(2, 6, 7), Blanks(6), f})}},
        {"TF TH THR 2: the first page's header, then the regular one",
         [](auto& s) { s = TenRowPages(10), s.TF = s.TH = true, s.THR = 2, s.TDFT = 1, s.TDFB = 3; },
         2,
         {Cat({{"1.0", "2.0", "2.1"}, Rows(1, 1, 3), Rows(2, 2, 3), f}), Cat({Rows(2, 4, 7), Blanks(4), f})}},
        {"TF TH THR 1: the regular header of the page after the first",
         [](auto& s) { s = TenRowPages(10), s.TF = s.TH = true, s.THR = 1, s.TDFT = 1, s.TDFB = 3; },
         2,
         {Cat({Rows(2, 0, 1), Rows(1, 1, 3), Rows(2, 2, 4), f}), Cat({Rows(2, 5, 7), Blanks(5), f})}},
        {"TH THR 0 without a special first page: no header at all",
         [](auto& s) { s = TenRowPages(10), s.TH = true; },
         2,
         {Cat({Rows(1, 2, 7), Rows(2, 2, 3), f}), Cat({Rows(2, 4, 7), Blanks(4), f})}},
        {"TF without TH: an ordinary first page",
         [](auto& s) { s = TenRowPages(10), s.TF = true, s.TDFT = 1, s.TDFB = 3; },
         2,
         {Cat({h, Rows(1, 2, 7), f}), Cat({h, Rows(2, 2, 7), f})}},
        {"TNF drops the first page, and TF with it",
         [](auto& s) { s = TenRowPages(10), s.TNF = s.TF = s.TH = true, s.THR = 1, s.TDFT = 1, s.TDFB = 3; },
         2,
         {Cat({Rows(2, 0, 7), f})}},
        {"TNF on a one-page body: nothing", [](auto& s) { s = TenRowPages(10), s.TNF = true; }, 1, {}},
        {"TL TNL: the last page contributes nothing",
         [](auto& s) { s = TenRowPages(10), s.TL = s.TNL = true; },
         2,
         {Cat({h, Rows(1, 2, 9)})}},
        {"TL TOR 1: the last page's rows after TDLB replace the footer",
         [](auto& s) { s = TenRowPages(10), s.TL = true, s.TOR = 1, s.TDLB = 8; },
         2,
         {Cat({h, Rows(1, 2, 7), {"2.2", "2.9"}}), Cat({h, Rows(2, 3, 7), Blanks(2), {"2.9"}})}},
        {"TL TOR 2: they follow the footer of the page before",
         [](auto& s) { s = TenRowPages(10), s.TL = true, s.TOR = 2, s.TDLB = 8; },
         2,
         {Cat({h, Rows(1, 2, 6), {"1.8", "1.9", "2.9"}}),
          Cat({h, {"1.7"}, Rows(2, 2, 5), {"1.8", "1.9", "2.9"}}),
          Cat({h, Rows(2, 6, 7), Blanks(3), {"1.8", "1.9", "2.9"}})}},
        {"TL TOR 0: the footer of the page before stays",
         [](auto& s) { s = TenRowPages(10), s.TL = true; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(1, 8, 9)}), Cat({h, Rows(2, 2, 7), Rows(1, 8, 9)})}},
        {"TL TOR 1 with TDLT and TDLB unset: after row 9 there is no footer",
         [](auto& s) { s = TenRowPages(10), s.TL = true, s.TOR = 1; },
         2,
         {Cat({h, Rows(1, 2, 7), Rows(2, 2, 3)}), Cat({h, Rows(2, 4, 7), Blanks(4)})}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the settings so that flags set by one case do not carry into the next.
        engine.PreTransformSettings = {};
        c.settings(engine.PreTransformSettings);
        Pages input;
        for (int p = 1; p <= c.pages; ++p)
            input.push_back(NumberedPage(p));
        // rp 10 matches the ten-row input pages.
        EXPECT_EQ(Run(input, 10), c.expected);
    }
    EXPECT_TRUE(log.Lines.empty());
}

// Three pages, and the operation fires only on the page whose first character is c.page. With
// ESCLUDI on page 2, the block keeps page 1's header and takes page 3's footer.
TEST_F(PreTransformRun, PageOperations) {
    struct Case {
        const char* name;
        const char* operation;
        const char* page; // the page whose first character makes it fire
        Pages expected;
    } cases[] = {
        {"ESCLUDI takes nothing from the page",
         "ESCLUDI",
         "2",
         {Cat({Rows(1, 0, 7), Rows(3, 8, 9)}), Cat({Rows(1, 0, 1), Rows(3, 2, 7), Rows(3, 8, 9)})}},
        {"INSERISCI writes a one-line document before the lines still pending",
         "INSERISCI",
         "2",
         {Cat({Rows(1, 0, 1), {""}, Blanks(5), Rows(1, 8, 9)}), Cat({Rows(1, 0, 7), Rows(3, 8, 9)}),
          Cat({Rows(1, 0, 1), Rows(2, 2, 7), Rows(3, 8, 9)}),
          Cat({Rows(1, 0, 1), Rows(3, 2, 7), Rows(3, 8, 9)})}},
        {"AGGIUNGI writes the pending lines and a one-line document at the next page",
         "AGGIUNGI",
         "2",
         {Cat({Rows(1, 0, 7), Rows(2, 8, 9)}), Cat({Rows(1, 0, 1), Rows(2, 2, 7), Rows(2, 8, 9)}),
          Cat({Rows(1, 0, 1), {""}, Blanks(5), Rows(2, 8, 9)}), Cat({Rows(1, 0, 1), Rows(3, 2, 9)})}},
        {"AGGIUNGI on the last page has no effect",
         "AGGIUNGI",
         "3",
         {Cat({Rows(1, 0, 7), Rows(3, 8, 9)}), Cat({Rows(1, 0, 1), Rows(2, 2, 7), Rows(3, 8, 9)}),
          Cat({Rows(1, 0, 1), Rows(3, 2, 9)})}},
        {"NUOVO_DOCUMENTO ends the block and takes the new page's header",
         "NUOVO_DOCUMENTO",
         "2",
         {Cat({Rows(1, 0, 9)}), Cat({Rows(2, 0, 7), Rows(3, 8, 9)}), Cat({Rows(2, 0, 1), Rows(3, 2, 9)})}},
        {"an unknown operation adds nothing",
         "SALTA",
         "2",
         {Cat({Rows(1, 0, 7), Rows(3, 8, 9)}), Cat({Rows(1, 0, 1), Rows(2, 2, 7), Rows(3, 8, 9)}),
          Cat({Rows(1, 0, 1), Rows(3, 2, 9)})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the operation and condition tables so each case runs with only its own
        // operation.
        engine.ClearTemplateTables();
        engine.PreTransformSettings = TenRowPages(10);
        AddOperation(1, "PAGINA", c.operation);
        AddFirstCharCondition(1, c.page);
        EXPECT_EQ(Run({NumberedPage(1), NumberedPage(2), NumberedPage(3)}, 10), c.expected);
    }
}

// With RX 5 and rp 3, output pages hold a 1-line header and 4 detail lines, and no footer rows
// remain. "a" becomes "A" after UPPERCASE, so page 2 joins the first block. "B" and "C" each start
// a document, and the blocks are padded with " ".
TEST_F(PreTransformRun, ChangeConditionStartsADocumentWhenItsValueChanges) {
    // Row 0 is the header and holds the customer; rows 1 and 2 are detail.
    auto& s = engine.PreTransformSettings;
    s.TDT = 1, s.TDB = 2, s.RX = 5;
    AddOperation(4, "PAGINA", "NUOVO_DOCUMENTO");
    engine.CDSOpeConditions.Insert(Condition(4, 1, "", "UPPERCASE", 0, 0, 0, "CAMBIA", ""));
    const Pages input = {{"A", "a1", "a2"}, {"a", "b1", "b2"}, {"B", "c1", "c2"}, {"C", "d1", "d2"}};
    const Pages expected = {
        {"A", "a1", "a2", "b1", "b2"}, {"B", "c1", "c2", " ", " "}, {"C", "d1", "d2", " ", " "}};
    EXPECT_EQ(Run(input, 3), expected);
    // The entry reads row type 4 and NrRiga 1, then the cut value.
    EXPECT_EQ(engine.ChangeMemory, (Lines{"41=C"})) << "the values of the last new document";
}

// TDT 0 and TDB 3 make all four rows detail rows, and RX 4 gives four-line output pages. Each
// operation fires on a line whose first character is its mark. INSERISCI puts an empty line before
// "Isei", and AGGIUNGI puts one after "Asette".
TEST_F(PreTransformRun, LineOperations) {
    engine.PreTransformSettings.TDT = 0;
    engine.PreTransformSettings.TDB = 3;
    engine.PreTransformSettings.RX = 4;
    engine.CL = 8;
    const char* operations[] = {"ESCLUDI", "INSERISCI", "AGGIUNGI", "NUOVO_DOCUMENTO",
                                "UNISCI_ALLA_PRECEDENTE"};
    const char* marks[] = {"X", "I", "A", "N", "+"};
    for (int i = 0; i < 5; ++i) {
        AddOperation(i + 1, "DETTAGLIO", operations[i]);
        AddFirstCharCondition(i + 1, marks[i]);
    }
    const Pages input = {{"uno", "+due", "Xtre", "Nquattro"}, {"+cinque", "Isei", "Asette", "+otto"}};
    const Pages expected = {
        // "+due" joins "uno" after 8 mod 3 blanks; "Xtre" is dropped; "Nquattro" ends the block.
        {"uno  +due", "Nquattro", " ", " "},
        // "+cinque" opens a block, so it is taken as it is; "+otto" joins the
        // empty line that "Asette" added, at column 8.
        {"+cinque", "", "Isei", "Asette"},
        {"        +otto", " ", " ", " "},
    };
    EXPECT_EQ(Run(input, 4), expected);
    EXPECT_TRUE(log.Lines.empty());
}

// Neither lower-case "pagina" nor "RIGA" matches a control type, so the page comes out unchanged
// even though both conditions hold.
TEST_F(PreTransformRun, OperationsOfOtherControlTypesNeverFire) {
    engine.PreTransformSettings = TenRowPages(10);
    AddOperation(1, "pagina", "ESCLUDI");
    AddOperation(2, "RIGA", "ESCLUDI");
    AddFirstCharCondition(1, "1");
    AddFirstCharCondition(2, "1");
    EXPECT_EQ(Run({NumberedPage(1)}, 10), (Pages{NumberedPage(1)}));
}

// TDT -1 throws after the first page has been taken, so only page 2 is left in Body.
TEST_F(PreTransformRun, ANegativeRowEndsTheRunAndLeavesTheRestOfTheBody) {
    engine.PreTransformSettings = TenRowPages(10);
    engine.PreTransformSettings.TDT = -1;
    engine.Body = BodyOf({NumberedPage(1), NumberedPage(2)});
    EXPECT_THROW(engine.PreTransform(10), core::Exception);
    EXPECT_EQ(PagesOf(engine.Body), (Pages{NumberedPage(2)}));
}

// An RX of 2e9 lines per output page is refused with ConvertError.
TEST_F(PreTransformRun, AnOversizedOutputPageIsRefused) {
    engine.PreTransformSettings = TenRowPages(2000000000);
    engine.Body = BodyOf({NumberedPage(1)});
    EXPECT_THROW(engine.PreTransform(10), core::ConvertError);
}

// INT_MIN rows per page empties the body without throwing.
TEST_F(PreTransformRun, NoRowsPerPageTakesNoPage) {
    engine.Body = BodyOf({NumberedPage(1)});
    engine.PreTransform(INT_MIN);
    EXPECT_TRUE(engine.Body.empty());
}

TEST_F(PreTransformRun, TheRunEmptiesTheChangeMemoryFirst) {
    engine.ChangeMemory = {"11=stale"};
    engine.PreTransformSettings = TenRowPages(10);
    AddOperation(1, "PAGINA", "ESCLUDI");
    engine.CDSOpeConditions.Insert(Condition(1, 1, "", "", 0, 0, 0, "CAMBIA", ""));
    // Against the stale value the first page would count as changed.
    EXPECT_EQ(Run({NumberedPage(1)}, 10), (Pages{NumberedPage(1)}));
    // Memory was cleared first, so the run stored "1", which is column 0 of "1.0", under row type
    // 1 and NrRiga 1.
    EXPECT_EQ(engine.ChangeMemory, (Lines{"11=1"}));
}

} // namespace
