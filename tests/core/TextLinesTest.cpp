/*
 * Checks SplitLines: CR LF, a lone CR and a lone LF each end a line, a final break adds no empty
 * line, a NUL ends the text, and form feeds stay inside their line.
 */
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLines, SplitsAtCrLfCrOrLf) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"page\f\r\n\fnext", {"page\f", "\fnext"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::SplitLines(c.text), c.lines);
}

} // namespace
