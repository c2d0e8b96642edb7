/*
 * Checks the text helpers: Trim drops every byte up to 32, NUL included, and case changes touch
 * only ASCII letters. CompareText orders bytes as unsigned, so an accented byte sorts after z and
 * uppercase before lowercase. Windows-1252 conversion round-trips every nonzero byte and turns
 * unmappable UTF-8 into ?. Rounding sends halves to the even neighbour, as nearbyint does in the
 * default mode, clamps to the int range, and gives 0 for NaN.
 */
#include "core/Text.h"
#include "core/Rounding.h"
#include "core/Win1252.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Text, TrimRemovesCodesUpTo32) {
    EXPECT_EQ(core::Trim(std::string("\x01\t ab c \r\n\0", 10)), "ab c");
    EXPECT_EQ(core::Trim("   "), "");
    EXPECT_EQ(core::TrimRight("  a  "), "  a");
    EXPECT_EQ(core::TrimLeft("  a  "), "a  ");
}

TEST(Text, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(core::UpperCase("abz\xe0\xe8-1"), "ABZ\xe0\xe8-1");
    EXPECT_TRUE(core::SameText("Spool", "SPOOL"));
    EXPECT_FALSE(core::SameText("\xe0", "\xc0"));
}

TEST(Text, CompareIsBytewiseUnsignedWithPrefixSmaller) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"abc", "abc", 0}, {"ab", "abc", -1}, {"abd", "abc", 1},
                 {"\xe0", "z", 1},  {"", "a", -1},     {"B", "a", -1}};
    for (const auto& c : cases) {
        const int r = core::CompareText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(Win1252, RoundTripsEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(core::Utf8ToWin1252(core::Win1252ToUtf8(all)), all);
    EXPECT_EQ(core::Win1252ToUtf8("\x80"), "\xe2\x82\xac");
    EXPECT_EQ(core::Utf8ToWin1252("\xe2\x82\xac \xc3\xa8 \xe4\xb8\xad \xff"), "\x80 \xe8 ? ?");
}

TEST(Rounding, HalvesGoToEven) {
    EXPECT_EQ(core::RoundHalfEven(0.5), 0);
    EXPECT_EQ(core::RoundHalfEven(1.5), 2);
    EXPECT_EQ(core::RoundHalfEven(2.5), 2);
    EXPECT_EQ(core::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(core::RoundToInt(1e300), 2147483647);
    EXPECT_EQ(core::TruncToInt(-2.7), -2);
}

TEST(Rounding, RoundToIntRoundsAsNearbyintAndClamps) {
    // The double just above 0.5, which must round to 1 while 0.5 itself rounds to 0.
    const double next = std::nextafter(0.5, 1.0);
    for (const double value : {0.0, -0.0, 0.49999999999999994, 0.5, next, 1.5, 2.5, -0.5, -1.5, -2.5, -next,
                               3.4999, 1e9 + 0.5, -1e9 - 0.5, 2147483646.5, -2147483647.5, 123456.789}) {
        EXPECT_EQ(core::RoundToInt(value), static_cast<int>(std::nearbyint(value))) << value;
    }
    EXPECT_EQ(core::RoundToInt(2147483647.5), 2147483647);
    EXPECT_EQ(core::RoundToInt(-1e300), -2147483647 - 1);
    EXPECT_EQ(core::RoundToInt(std::nan("")), 0);
}

} // namespace
