// Scripts read and write numbers with "." whatever the process's locale: a
// process under a decimal comma gives the same texts as one under "C".
#include "ScriptTestSupport.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

TEST(ScriptNumbersUnderACommaLocale, LiteralsFloatToStrAndFormatKeepThePoint) {
    const std::string source = "begin\n"
                               "  Log(12.5 * 2);\n"
                               "  Log(FloatToStr(12.5));\n"
                               "  Log(FloatToStr(0.25) + ' ' + FloatToStr(1E-6) + ' ' + FloatToStr(-1234.5));\n"
                               "  Log(Format('%.2f|%e|%g', [2.5, 1234.5, 0.125]));\n"
                               "  Log(Format('%.3e', [-0.000125]));\n"
                               "  Log(FormatFloat('0.00', 3.14159));\n"
                               "  Log(FloatToStr(StrToFloat('12.5') + 2.5E1 + 3000000000));\n"
                               "end.\n";
    const std::string expected = "25|12.5|0.25 1E-6 -1234.5|2.50|1.23450000000000E+003|0.125|"
                                 "-1.25E-004|3.14|3000000037.5";
    ASSERT_EQ(LogOf(source), expected) << "under the C locale";
    testsupport::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << comma.WhyNot();
    EXPECT_EQ(LogOf(source), expected);
}

} // namespace
