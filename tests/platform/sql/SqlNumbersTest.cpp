/*
 * Checks the number readers and writers used for values held as text: decimal digit counts and
 * short forms, floats with their special values, money in several locale forms, shortest float
 * text, and booleans.
 */
#include "platform/sql/SqlNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::sql {
namespace {

TEST(SqlNumbers, DecimalTextKeepsEveryDigit) {
    struct Case {
        const char* Text;
        bool Decimal;
        std::size_t All, AfterPoint;
        const char* Short;
    };
    // All counts every digit written, leading zeros included, but not the sign or point: "+007"
    // gives 3, and "-0.50" gives 3 with 2 after the point. The short form drops a plus sign,
    // leading and trailing zeros and a bare point, puts a zero before a leading point, and turns
    // negative zero into "0". Exponents, spaces and NaN are not decimals.
    const Case cases[] = {
        {"1234567890123456789012345678.0123456789", true, 38, 10, "1234567890123456789012345678.0123456789"},
        {"1234.50", true, 6, 2, "1234.5"},
        {"-0.50", true, 3, 2, "-0.5"},
        {"-0.00", true, 3, 2, "0"},
        {"+007", true, 3, 0, "7"},
        {"12.", true, 2, 0, "12"},
        {".5", true, 1, 1, "0.5"},
        {"100", true, 3, 0, "100"},
        {"", false, 0, 0, ""},
        {"-", false, 0, 0, ""},
        {".", false, 0, 0, ""},
        {"1e5", false, 0, 0, ""},
        {"1.2.3", false, 0, 0, ""},
        {" 12", false, 0, 0, ""},
        {"NaN", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto digits = DecimalDigits(c.Text);
        ASSERT_EQ(digits.has_value(), c.Decimal) << c.Text;
        if (!digits)
            continue;
        EXPECT_EQ(digits->All, c.All) << c.Text;
        EXPECT_EQ(digits->AfterPoint, c.AfterPoint) << c.Text;
        EXPECT_EQ(ShortDecimal(c.Text), c.Short) << c.Text;
    }
}

TEST(SqlNumbers, FloatsIncludeNaNAndTheInfinities) {
    const double infinity = HUGE_VAL;
    // Infinity is accepted in any case and with either sign; NaN only in that exact spelling. Hex
    // and doubled signs are refused.
    const std::pair<const char*, double> cases[] = {
        {"0.1", 0.1},
        {"-2.5e3", -2500},
        {"Infinity", infinity},
        {"-Infinity", -infinity},
        {"+infinity", infinity},
        {"INF", infinity},
        {"-inf", -infinity},
        {".5", 0.5},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseSqlFloat(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    const auto nan = ParseSqlFloat("NaN");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    for (const char* text : {"", "-", "abc", "1.5x", " 1", "nan(1)", "-NaN", "0x10", "++1"})
        EXPECT_FALSE(ParseSqlFloat(text)) << text;
}

TEST(SqlNumbers, MoneyReadsInTheFormsOfMonetaryLocales) {
    // Grouping may be comma, dot, space or apostrophe, an amount in parentheses is negative, and
    // currency text may stand before or after the number. "1.234" reads as 1234, so its dot is
    // taken as grouping, not as a decimal point.
    const std::pair<const char*, double> cases[] = {
        {"$1,234.56", 1234.56},
        {"-$1,234.56", -1234.56},
        {"($1,234.56)", -1234.56},
        {"$0.05", 0.05},
        {"$92,233,720,368,547,758.07", 92233720368547758.07},
        {"1.234,56 \x80", 1234.56},
        {"-1.234.567,89 \x80", -1234567.89},
        {"Eu 12,5", 12.5},
        {"1 234,56 kr.", 1234.56},
        {"CHF 1'234.50", 1234.5},
        {"$1,234", 1234},
        {"1.234", 1234},
        {"7", 7},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseMoney(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_DOUBLE_EQ(*parsed, value) << text;
    }
    for (const char* text : {"", "$", "free", "1x2", "1/2"})
        EXPECT_FALSE(ParseMoney(text)) << text;
}

// The shortest text that reads back as the same double: what a server
// taking it as a decimal compares equal with the decimal written so.
TEST(SqlNumbers, FloatTextIsTheShortestThatReadsBackTheSameDouble) {
    const std::pair<double, const char*> cases[] = {
        {19.99, "19.99"},
        {0.1, "0.1"},
        {1234567.89, "1234567.89"},
        {-1000.25, "-1000.25"},
        {0.0, "0"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {std::nan(""), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FloatText(value), text);
        // Only finite values are read back, since NaN never compares equal to itself; each must
        // give the very same double.
        if (std::isfinite(value)) {
            EXPECT_EQ(ParseSqlFloat(FloatText(value)), value) << text;
        }
    }
}

TEST(SqlNumbers, BooleansReadAsDriversWriteThem) {
    // Only 1, 0, t, f, and true or false in any case are read; any other text, even "2" or " 1",
    // gives an empty optional.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"1", true},    {"0", false}, {"t", true}, {"f", false}, {"true", true}, {"FALSE", false},
        {"True", true}, {"2", {}},    {"", {}},    {"yes", {}},  {" 1", {}},     {"-1", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseSqlBoolean(text), expected) << text;
}

} // namespace
} // namespace platform::sql
