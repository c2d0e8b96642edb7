#include "conversion/pretransform/LineJoin.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeWithPrevious, TheBlanksAreCLModTheLengthOfThePreviousLine) {
    struct Case {
        int previousLength;
        int cl;
        std::size_t blanks;
    } cases[] = {
        {80, 132, 52}, {50, 132, 32}, // 132 mod 50, not padded up to column 132
        {132, 132, 0}, {140, 132, 132}, // a previous line longer than CL still gets CL blanks
        {0, 132, 132},                  // an empty previous line is followed at column CL
        {0, 0, 0},     {10, -5, 0},     {3, -7, 0}, // a negative remainder adds nothing
        {7, 0, 0},     {1, 132, 0},
    };
    for (const Case& c : cases) {
        const std::string previous(static_cast<std::size_t>(c.previousLength), 'p');
        EXPECT_EQ(conversion::MergeWithPrevious(previous, "LINE", c.cl),
                  previous + std::string(c.blanks, ' ') + "LINE")
            << c.previousLength << " " << c.cl;
    }
}

TEST(MergeWithPrevious, AnyLineLengthJoinsALineButOnlyAModestOneJoinsAnEmptyLine) {
    // The blanks are fewer than the previous line's characters, however large CL is.
    EXPECT_EQ(conversion::MergeWithPrevious("abc", "x", 2000000000), "abc  x"); // 2e9 mod 3 = 2
    EXPECT_EQ(conversion::MergeWithPrevious("", "x", 1 << 20), std::string(1 << 20, ' ') + "x");
    EXPECT_THROW(conversion::MergeWithPrevious("", "x", 2000000000), core::ConvertError);
}

} // namespace
