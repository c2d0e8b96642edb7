/*
 * Tests two parts of page extraction in TDMMotore. ExtractField cuts a column range from one row
 * of a page. NextPage takes the next page off the front of the engine's Body. A page runs to the
 * first line that ends in a form feed, which is stripped, and is padded with empty rows up to the
 * rows per page, which these cases show stopping at 10000. Text reached only after
 * rows-per-page-plus-one blank lines is not returned and is logged. Each fixture gets its own
 * engine over a scratch folder with a recording log.
 */
#include "../EngineTestSupport.h"
#include "conversion/UDmMotore.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::RecordingLog;
using testsupport::ScratchFolder;
using Lines = std::vector<std::string>;

// Columns are inclusive, so 11..14 of "FATTURA N. 1024" is "1024". An end past the line is
// clipped, and a negative start becomes 0, so -2..1 gives "FATT". A row outside the list, a start
// past the line or a start after the end all give "".
TEST(ExtractField, ColumnsAreZeroBasedAndInclusive) {
    const Lines lines = {"FATTURA N. 1024", "ab"};
    struct Case {
        int top, da, a;
        std::string text;
    } cases[] = {
        {0, 0, 6, "FATTURA"}, {0, 11, 14, "1024"}, {0, 11, 99, "1024"}, {1, 1, 1, "b"},     {2, 0, 5, ""},
        {-1, 0, 5, ""},       {0, 20, 30, ""},     {0, 5, 4, ""},       {0, -2, 1, "FATT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversion::ExtractField(lines, c.top, c.da, c.a), c.text)
            << c.top << " " << c.da << " " << c.a;
}

class NextPage : public ::testing::Test {
protected:
    ScratchFolder folder;
    RecordingLog log;
    conversion::TDMMotore engine{log, folder.Path()};
    Lines page;
    bool lastPage = false;

    // Lines of two spaces count as blank for the leading-blank limit, yet they are still copied
    // into the page.
    conversion::TBodyLines Blank(int n) { return conversion::TBodyLines(static_cast<std::size_t>(n), "  "); }
};

// A form feed at the start of "\fdue" does not end the page, but the one ending "tre\f" does; it
// is removed and the page is padded to 5. The second page takes the rest of the body, so lastPage
// is true. A third call finds nothing, returns false and clears the page.
TEST_F(NextPage, AFormFeedAtTheEndOfALineEndsThePage) {
    engine.Body = {"uno", "\fdue", "tre\f", "quattro", "cinque\f"};
    ASSERT_TRUE(engine.NextPage(page, 5, lastPage));
    EXPECT_EQ(page, (Lines{"uno", "\fdue", "tre", "", ""}));
    EXPECT_FALSE(lastPage);
    ASSERT_TRUE(engine.NextPage(page, 2, lastPage));
    EXPECT_EQ(page, (Lines{"quattro", "cinque"}));
    EXPECT_TRUE(lastPage);
    EXPECT_FALSE(engine.NextPage(page, 2, lastPage));
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(log.Lines.empty());
}

// With no form feed the whole body is one page: 3 blanks plus 80 lines gives 83 rows, above the 66
// asked for.
TEST_F(NextPage, APageHasNoLimitAtRowsPerPageAndKeepsLeadingBlanks) {
    engine.Body = Blank(3);
    for (int i = 0; i < 80; ++i)
        engine.Body.push_back("riga " + std::to_string(i));
    ASSERT_TRUE(engine.NextPage(page, 66, lastPage));
    EXPECT_EQ(page.size(), 83u);
    EXPECT_EQ(page[0], "  ");
    EXPECT_EQ(page[3], "riga 0");
    EXPECT_TRUE(engine.Body.empty());
    EXPECT_TRUE(lastPage);
}

// The limit here is 67 blanks, which is 66 + 1. The log line has level 0 and names only the file,
// not its folder.
TEST_F(NextPage, TextAfterRowsPerPagePlusOneBlankLinesIsNotConvertedButLogged) {
    engine.SpoolFileName = folder / "job.txt";
    engine.Body = Blank(67);
    engine.Body.push_back("testo perso");
    EXPECT_FALSE(engine.NextPage(page, 66, lastPage));
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(lastPage);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0].first, 0);
    EXPECT_EQ(log.Lines[0].second, "Testo dopo 67 righe vuote non convertito: job.txt");

    // With one blank line fewer the text makes a page.
    engine.Body = Blank(66);
    engine.Body.push_back("testo");
    ASSERT_TRUE(engine.NextPage(page, 66, lastPage));
    EXPECT_EQ(page.size(), 67u);
    EXPECT_EQ(page.back(), "testo");
}

// The first two cases show that an empty body, or one with only rp + 1 blanks, yields no page and
// reports the last page. In the fourth case " " and a bare "\f" left after the page still count as
// blank. In the fifth, two lines of the remainder are skipped, so "b" is passed over and only
// blanks are seen.
TEST_F(NextPage, LastPageLooksAtTheRemainingBodyFromTheLeadingBlankCount) {
    struct Case {
        conversion::TBodyLines body;
        int rp;
        bool taken, last;
    } cases[] = {
        {{}, 66, false, true},
        {{"", "", ""}, 2, false, true},
        {{"a\f", "", "b"}, 5, true, false},
        {{"a\f", " ", "\f"}, 5, true, true},
        // Two leading blanks: the remaining body is examined from index 2.
        {{"", "", "a\f", "b", "", ""}, 5, true, true},
        {{"", "", "a\f", "", "", "c"}, 5, true, false},
    };
    for (const auto& c : cases) {
        engine.Body = c.body;
        EXPECT_EQ(engine.NextPage(page, c.rp, lastPage), c.taken);
        EXPECT_EQ(lastPage, c.last);
    }
}

} // namespace

// Pages are padded with empty rows to the rows per page, which the spool's
// header or the template states; a value no printed page comes near pads no
// further than any real page, so it cannot make the service claim gigabytes.
TEST_F(NextPage, PaddingStopsWhereNoPrintedPageReaches) {
    // Up to 10000 the page is padded exactly to rp. Any larger value, up to near INT_MAX, still
    // gives 10000 rows.
    const struct {
        int rp;
        std::size_t rows;
    } cases[] = {{3, 3}, {66, 66}, {10000, 10000}, {10001, 10000}, {2000000000, 10000}};
    for (const auto& c : cases) {
        engine.Body = {"riga\f", "dopo"};
        // Body is set again on each pass because NextPage consumes it.
        ASSERT_TRUE(engine.NextPage(page, c.rp, lastPage));
        EXPECT_EQ(page.size(), c.rows) << c.rp;
        EXPECT_EQ(page.front(), "riga");
    }
}
