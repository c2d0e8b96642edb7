#include "core/NumberText.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, IntegersAsTheClassLibraryReadsThem) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"66", true, 66},
        {"  66", true, 66},
        {"+5", true, 5},
        {"-5", true, -5},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"x10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"66 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"6 6", false, 0},
        {"1.5", false, 0},
        {"x", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"12abc", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        int value = 12345;
        EXPECT_EQ(core::TryStrToInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(core::StrToIntDef(c.text, 70), c.ok ? c.value : 70) << c.text;
    }
}

TEST(NumberText, StrToIntNamesTheText) {
    try {
        core::StrToInt("abc");
        FAIL() << "no exception";
    } catch (const core::ConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

TEST(NumberText, FloatingPointWithPointSeparator) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5}, {" 2 ", true, 2}, {"-0.25", true, -0.25}, {"1e3", true, 1000},
                 {".5", true, 0.5},  {"5.", true, 5},  {"abc", false, 0},      {".", false, 0},
                 {"1,5", false, 0},  {"1e", false, 0}, {"", false, 0},         {"1e999", false, 0}};
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(core::TryStrToFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
