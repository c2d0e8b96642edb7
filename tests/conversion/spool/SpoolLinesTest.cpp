/*
 * Checks TSpoolLines, the line list the spool engine keeps. It covers cutting raw text into lines,
 * reaching any line by index, copies that share text but keep separate views, and lines added
 * whole. In the cases below, CR, LF and CRLF each end one line, and a break at the very end adds
 * no empty line. A NUL ends the text, and form feeds stay inside their line.
 */
#include "conversion/spool/SpoolLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using conversion::TSpoolLines;
using Lines = std::vector<std::string>;

namespace {

// Builds the list by iterating, so begin/end are tested as well as indexing, and whole lists can
// be compared with EXPECT_EQ.
Lines All(const TSpoolLines& lines) {
    return Lines(lines.begin(), lines.end());
}

// Enough lines to pass several index blocks, each of its own length.
Lines Numbered(int count) {
    Lines lines;
    // Line i is i % 7 copies of 'x' followed by i, so 9 gives "xx9" and lengths vary from line to
    // line.
    for (int i = 0; i < count; ++i)
        lines.push_back(std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i));
    return lines;
}

} // namespace

// "\r\r\n" counts as two breaks, CR and then CRLF, which leaves an empty line between them.
// "\n\n\r\r\n" holds four breaks and so four empty lines. After a NUL nothing is read, so "b\0c"
// gives "b", and text that starts with NUL has no lines.
TEST(SpoolLines, TextIsCutAsAStringListCutsIt) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\rc\nd\f\n\fe", {"a", "b", "c", "d\f", "\fe"}},
        {"\n\n\r\r\n", {"", "", "", ""}},
        {"\r", {""}},
        {"x\r", {"x"}},
        {"\rab\r\r\ncd\ref\r\n\r\n", {"", "ab", "", "cd", "ef", ""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    // The raw text is streamed with the failure so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ(All(TSpoolLines::FromText(c.text)), c.lines) << c.text;
}

// The indexes are visited out of order, including the first, the last and neighbouring runs such
// as 15 to 17 and 31 to 32, so a lookup cannot depend on the one before it.
TEST(SpoolLines, LinesAreFoundInAnyOrderPastEveryBlock) {
    const Lines expected = Numbered(100);
    std::string text;
    for (const auto& line : expected)
        text += line + "\r\n";
    // Text cut by FromText and the iterator-range constructor must give the same list.
    for (const TSpoolLines& lines :
         {TSpoolLines::FromText(text), TSpoolLines(expected.begin(), expected.end())}) {
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i : {99, 0, 15, 16, 17, 50, 31, 32, 98})
            EXPECT_EQ(lines[i], expected[i]) << i;
        EXPECT_EQ(All(lines), expected);
    }
}

// DropFront(17) on 40 lines leaves 23, from expected[17] to expected[39]. The copy taken before it
// still sees all 40, even after body appends a line.
TEST(SpoolLines, CopiesShareTheTextAndKeepTheirOwnView) {
    const Lines expected = Numbered(40);
    TSpoolLines body(expected.begin(), expected.end());
    const TSpoolLines pristine = body;
    body.DropFront(17);
    ASSERT_EQ(body.size(), 23U);
    EXPECT_EQ(body.front(), expected[17]);
    EXPECT_EQ(body.back(), expected[39]);
    body.push_back("nuova");
    EXPECT_EQ(body.back(), "nuova");
    EXPECT_EQ(All(pristine), expected);
    // Body holds 24 lines here, and dropping 100 leaves it empty instead of failing.
    body.DropFront(100);
    EXPECT_TRUE(body.empty());
    body = pristine;
    EXPECT_EQ(body, pristine);
}

// Lines given directly are never cut again, so embedded LF or a trailing CR stays. Index 14 is the
// eleventh pushed line, 4 initial lines plus 10.
TEST(SpoolLines, LinesGivenWithLineFeedsOfTheirOwnStayWhole) {
    TSpoolLines lines{"uno", "due\ntre", "", "quattro\r"};
    for (int i = 0; i < 20; ++i)
        lines.push_back(i == 10 ? "a\nb" : std::to_string(i));
    ASSERT_EQ(lines.size(), 24U);
    EXPECT_EQ(lines[1], "due\ntre");
    EXPECT_EQ(lines[3], "quattro\r");
    EXPECT_EQ(lines[14], "a\nb");
    EXPECT_EQ(lines[23], "19");
}
