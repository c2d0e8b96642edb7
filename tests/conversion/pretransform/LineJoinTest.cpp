#include "conversion/pretransform/LineJoin.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeWithPrevious, TheJoinedLineStartsAtColumnCL) {
    struct Case {
        int previousLength;
        int cl;
        std::size_t blanks;
    } cases[] = {
        {80, 132, 52}, {50, 132, 82}, // not 132 mod 50: the line still starts at column 132
        {132, 132, 0}, {140, 132, 0}, // a previous line that reaches CL is followed at once
        {0, 132, 132},                // an empty previous line pads to CL
        {0, 0, 0},     {10, -5, 0},
    };
    for (const Case& c : cases) {
        const std::string previous(static_cast<std::size_t>(c.previousLength), 'p');
        EXPECT_EQ(conversion::MergeWithPrevious(previous, "LINE", c.cl),
                  previous + std::string(c.blanks, ' ') + "LINE")
            << c.previousLength << " " << c.cl;
    }
}

TEST(MergeWithPrevious, AnOversizedLineLengthIsRefused) {
    EXPECT_THROW(conversion::MergeWithPrevious("", "x", 2000000000), core::ConvertError);
}

} // namespace
