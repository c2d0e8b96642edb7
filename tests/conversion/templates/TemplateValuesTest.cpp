/*
 * Checks the template value conversions. TryToBoolean accepts true or false in any letter case,
 * and also numbers, where zero is false and any other value is true. It reports failure for any
 * other text. ToNumber reads point-decimal text with optional surrounding blanks, a sign and an
 * exponent, and throws core::ConvertError for anything else, including inf, nan, overflow and hex.
 */
#include "conversion/templates/TemplateValues.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

using namespace conversion;

TEST(TemplateValues, ConvertLikeTheTemplatesWereWritten) {
    struct Bool {
        const char* text;
        int expected; // -1: does not convert
    };
    for (const Bool& c : std::vector<Bool>{{"True", 1},
                                           {"fALSE", 0},
                                           {"0", 0},
                                           {"-3", 1},
                                           {"0.0", 0},
                                           {"0.5", 1},
                                           {" 1 ", 1},
                                           {"", -1},
                                           {"yes", -1},
                                           {"T", -1},
                                           {"1x", -1}}) {
        bool value = false;
        EXPECT_EQ(TryToBoolean(c.text, value), c.expected >= 0) << c.text;
        // Only the return value tells success, so the output is checked just for accepted texts:
        // 0, 0.0 and fALSE must give false, while -3, 0.5 and " 1 " must give true.
        if (c.expected >= 0) {
            EXPECT_EQ(value, c.expected == 1) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(ToNumber("20.5"), 20.5);
    EXPECT_DOUBLE_EQ(ToNumber(" -1.5E2 "), -150);
    EXPECT_DOUBLE_EQ(ToNumber(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ToNumber("+3"), 3);
    for (const char* bad : {"1,5", "", "e3", "1e", "1.5.2", "inf", "nan", "1e999", "0x10"})
        EXPECT_THROW(ToNumber(bad), core::ConvertError) << bad;
}
