// Numbers to text and back as the class library's conversions do them.
#include "platform/script/NumberText.h"
#include "core/Exception.h"
#include "platform/script/routines/StandardFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::script;

// FloatToStr keeps up to 15 significant digits, so 1/3 prints 15 threes. It switches to exponent
// form from 1E15 up and below 0.00001, so 0.0000099 becomes 9.9E-6 while 0.00001 stays plain.
TEST(ScriptNumberText, FloatToStrUsesTheGeneralForm) {
    struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {2.5, "2.5"},
        {-0.125, "-0.125"},
        {0.00001, "0.00001"},
        {0.0000099, "9.9E-6"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {1.0 / 3, "0.333333333333333"},
        {123.456, "123.456"},
        {1e100, "1E100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Value;
}

// ParseInteger returns an empty optional instead of raising. Leading blanks are allowed but
// trailing ones are not, the range is 32-bit, and a $ hex value is read as 32 bits, so $FFFFFFFF
// is -1. ParseFloat accepts blanks on both sides and only '.' as the decimal point.
TEST(ScriptNumberText, ParsingFollowsStrToInt) {
    EXPECT_EQ(ParseInteger(" 42"), 42);
    EXPECT_EQ(ParseInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ParseInteger("$FFFFFFFF"), -1);
    EXPECT_EQ(ParseInteger("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInteger("42 "), std::nullopt);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
    EXPECT_EQ(ParseInteger("-"), std::nullopt);
    EXPECT_EQ(ParseFloat(" 1.5e3 "), 1500.0);
    EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
    EXPECT_EQ(ParseFloat("."), std::nullopt);
}

// A pattern may have separate sections for positive, negative and zero values. The negative
// section supplies its own parentheses, so -1.25 rounds to (1.3) with no minus sign. An empty
// pattern falls back to the general form.
TEST(ScriptNumberText, FormatFloatPatterns) {
    struct {
        const char* Format;
        double Value;
        const char* Text;
    } cases[] = {
        {"000", 7, "007"},
        {"000", -1, "-001"},
        {"000", 1000, "1000"},
        {"0.00", 2.675, "2.68"},
        {"0.##", 2.5, "2.5"},
        {"#,##0", 1234567, "1.234.567"},
        {"0", 2.5, "3"},
        {"0.0;(0.0);zero", -1.25, "(1.3)"},
        {"0.0;(0.0);zero", 0, "zero"},
        {"'EUR '0.00", 3, "EUR 3.00"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"", 1.5, "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Text) << c.Format << " " << c.Value;
}

// Day 0 is 30 December 1899. A serial too large for any calendar date raises ConvertError instead
// of printing.
TEST(ScriptNumberText, FormatDateTimeFields) {
    // 45000.75 is 15 March 2023, 18:00.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", 45000.75), "15/03/2023 18:00:00.000");
    EXPECT_EQ(FormatDateTime("d-m-yy h:mm", 45000.75), "15-3-23 18:00");
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", 45000.75), "06:00 pm");
    EXPECT_EQ(FormatDateTime("'Giorno' dddd d mmmm", 45000.75), "Giorno mercoled\xEC 15 marzo");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", 0), "1899-12-30");
    EXPECT_THROW(FormatDateTime("yyyy", 1e300), core::ConvertError);
}

} // namespace
