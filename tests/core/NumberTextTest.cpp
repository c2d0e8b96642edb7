/*
 * Checks the number readers of core/NumberText against tables of texts and expected results. The
 * integer readers accept leading blanks, a sign, and hexadecimal marked by $, 0x or x. They reject
 * trailing or inner blanks, fractions and values outside the type, while hex digits that fill
 * every bit read as negative. The float readers use a point separator, and DecimalToFloat maps
 * values beyond double range to infinity or zero instead of failing. SignificantDigits gives the
 * rounded leading digits of a value with the decimal exponent of the first one.
 */
#include "core/NumberText.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberText, IntegersAsTheClassLibraryReadsThem) {
    // $FFFFFFFF gives -1 because eight hex digits fill all 32 bits, whereas 2147483648 in decimal
    // is one past the int range and is rejected.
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
        // Preset to a value no accepted case expects, so a success reported without writing the
        // output is caught.
        int value = 12345;
        EXPECT_EQ(core::TryStrToInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // StrToIntDef must agree with TryStrToInt: the parsed value on success, and the default 70
        // for every rejected text.
        EXPECT_EQ(core::StrToIntDef(c.text, 70), c.ok ? c.value : 70) << c.text;
    }
}

TEST(NumberText, Int64ReadsEveryDigitOfSixtyFourBits) {
    // In 64 bits $FFFFFFFF is 4294967295 and no longer negative, sixteen F's give -1, and -$10
    // shows the sign may come before the $; seventeen hex digits, or decimals one past INT64_MAX
    // or INT64_MIN, fail.
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    } cases[] = {
        {"2147483648", true, 2147483648},
        {" -9223372036854775808", true, INT64_MIN},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"$FFFFFFFF", true, 4294967295},
        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"$10000000000000000", false, 0},
        {"99999999999999999999", false, 0},
        {"12 ", false, 0},
    };
    for (const auto& c : cases) {
        std::int64_t value = 12345;
        EXPECT_EQ(core::TryStrToInt64(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberText, StrToIntNamesTheText) {
    try {
        core::StrToInt("abc");
        FAIL() << "no exception";
    } catch (const core::ConvertError& e) {
        // The message quotes the rejected text.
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

// Where TryStrToFloat rejects 1e999, DecimalToFloat gives HUGE_VAL for magnitudes too large and 0
// for ones too small; 4e-320 is subnormal yet kept, and a zero mantissa stays zero even with a
// huge exponent.
TEST(NumberText, DecimalTextBeyondTheRangeOfDoubleIsInfiniteOrZero) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5},   {"1E-6", 1e-6},     {"4e-320", 4e-320}, {"1e400", HUGE_VAL},
                 {"0.001e312", HUGE_VAL}, {"1000e-330", 0}, {"1e-400", 0},  {"0.0000e999999999999", 0},
                 {"123456789012345678901234567890", 123456789012345678901234567890.0}};
    for (const auto& c : cases)
        EXPECT_EQ(core::DecimalToFloat(c.text), c.value) << c.text;
}

TEST(NumberText, SignificantDigitsRoundTheDecimalMagnitude) {
    // 12.5 to 4 digits is 1250 with exponent 1, meaning 1.250 times ten; 9.99 rounded to 2 digits
    // carries over to 10, raising the exponent from 0 to 1; 0.1 to 18 digits shows the binary
    // value's error in the last digits.
    struct Case {
        double value;
        int count;
        const char* digits;
        int exponent;
    } cases[] = {{12.5, 4, "1250", 1},   {-12.5, 3, "125", 1},       {0.126, 2, "13", -1},
                 {0, 3, "000", 0},       {9.99, 2, "10", 1},         {1e-6, 15, "100000000000000", -6},
                 {123456, 2, "12", 5}, {0.1, 18, "100000000000000006", -1}};
    for (const auto& c : cases) {
        const auto result = core::SignificantDigits(c.value, c.count);
        EXPECT_EQ(result.Digits, c.digits) << c.value;
        EXPECT_EQ(result.Exponent, c.exponent) << c.value;
    }
}

} // namespace
