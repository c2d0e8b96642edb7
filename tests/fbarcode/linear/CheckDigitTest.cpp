/*
 * Checks each check-digit helper on its own against numbers whose check digits are set by the
 * EAN/UPC, MSI, Code 39, Code 93 and add-on rules, plus the UPC-E to UPC-A expansion.
 */
#include "core/Exception.h"
#include "fbarcode/linear/CheckDigits.h"
#include "fbarcode/linear/Code39.h"
#include "fbarcode/linear/Code93.h"
#include "fbarcode/linear/EanUpc.h"

#include <gtest/gtest.h>

namespace {

using namespace fbarcode;
using namespace fbarcode::linear;

// From the right, digits weigh 3 then 1: 123456789012 sums to 92, so 8 makes 100; empty data sums
// to 0 and gets 0.
TEST(CheckDigits, Modulo10MatchesPublishedNumbers) {
    struct Case {
        const char* data;
        const char* withCheck;
    } cases[] = {
        {"123456789012", "1234567890128"}, // EAN-13
        {"400638133393", "4006381333931"}, // EAN-13
        {"9638507", "96385074"},           // EAN-8
        {"03600029145", "036000291452"},   // UPC-A
        {"0000000", "00000000"},           {"", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendModulo10(c.data), c.withCheck) << c.data;
}

TEST(CheckDigits, Modulo10RefusesNonDigitsWithTheConversionError) {
    try {
        AppendModulo10("12A4");
        FAIL() << "no failure";
    } catch (const core::ConvertError& e) {
        EXPECT_EQ(e.Message(), "'A' is not a valid integer value");
    }
}

TEST(CheckDigits, MethodNoneLeavesTheDataAlone) {
    EXPECT_EQ(AppendCheckDigit("12", csmNone), "12");
    EXPECT_EQ(AppendCheckDigit("12", csmModulo10), "123");
}

// For 1234, the digits 4 and 2 form 24, doubled 48; 4+8 plus 3 and 1 gives 16, so the check is 4.
TEST(CheckDigits, MsiModulo10) {
    EXPECT_EQ(MsiCheckDigit("1234"), 4);
    EXPECT_EQ(MsiCheckDigit("123"), 0);
    EXPECT_EQ(MsiCheckDigit("1234567"), 4);
    // Long texts double their picked number digit by digit, without overflow.
    EXPECT_EQ(MsiCheckDigit(std::string(200, '9')), 0);
    EXPECT_EQ(MsiCheckDigit(std::string(201, '9')), 1);
}

TEST(CheckDigits, Code39Modulo43) {
    EXPECT_EQ(Code39CheckCharacter("CODE 39"), 'R');
    EXPECT_EQ(Code39CheckCharacter("ab"), '0'); // nothing encodable: value 0
    EXPECT_EQ(Code39CheckCharacter("%"), '%');
}

TEST(CheckDigits, Code93CAndKOfThePublishedExample) {
    std::vector<int> values;
    for (const char c : std::string("TEST93"))
        values.push_back(Code93Value(c));
    const auto [c, k] = Code93CheckValues(values);
    EXPECT_EQ(c, Code93Value('+'));
    EXPECT_EQ(k, Code93Value('6'));
}

// Weights 3 and 9 counted from the last digit: 52495 gives 141, check 1; 07 gives 7·3 = 21, check
// 1.
TEST(CheckDigits, AddOnDigits) {
    EXPECT_EQ(AddOn5CheckDigit("52495"), 1);
    EXPECT_EQ(AddOn5CheckDigit("00000"), 0);
    EXPECT_EQ(AddOn2CheckDigit("07"), 1);
    EXPECT_EQ(AddOn2CheckDigit("12"), 5);
}

// A last digit of 0–2 goes after the first two digits and is followed by 0000 and the other three;
// 3 or 4 keeps that many leading digits before the zeros; 5–9 stays last. So 425261 becomes 0 42 1
// 0000 526.
TEST(CheckDigits, UpcEExpandsToItsUpcANumber) {
    struct Case {
        int numberSystem;
        const char* six;
        const char* upcA;
    } cases[] = {
        {0, "425261", "04210000526"}, // 04252614 = 042100005264
        {0, "123453", "01230000045"}, {0, "123454", "01234000005"},
        {0, "123457", "01234500007"}, {1, "654320", "16500000432"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandUpcE(c.numberSystem, c.six), c.upcA) << c.six;
    EXPECT_EQ(Modulo10CheckDigit(ExpandUpcE(0, "425261")), 4);
}

} // namespace
