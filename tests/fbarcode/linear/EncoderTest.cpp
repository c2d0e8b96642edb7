#include "core/Exception.h"
#include "fbarcode/linear/Code128.h"
#include "fbarcode/linear/Elements.h"
#include "fbarcode/linear/LinearEncoder.h"
#include "fbarcode/support/LinearReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

using namespace fbarcode;
using namespace fbarcode::linear;
using fbarcode::testing::TypeName;
using fbarcode::testing::ZxingFormat;

std::string Encode(TBarcodeType type, std::string text, bool checksum = false,
                   TCheckSumMethod method = csmModulo10) {
    return EncodeLinearSymbol(type, text, checksum, method);
}

// Encodes and hands back the text as the encoder left it.
std::string TextAfter(TBarcodeType type, std::string text, bool checksum = false,
                      TCheckSumMethod method = csmModulo10) {
    EncodeLinearSymbol(type, text, checksum, method);
    return text;
}

std::string Code128Values(std::initializer_list<int> values) {
    std::string widths;
    for (const int v : values)
        widths += Code128Pattern(v);
    return WidthsToElements(widths + Code128Pattern(106), true);
}

// Element strings worked out by hand from the published symbologies, for the
// types no decoder here reads.
TEST(LinearEncoders, HandWorkedElementStrings) {
    struct Case {
        TBarcodeType type;
        const char* text;
        bool checksum;
        std::string elements;
    } cases[] = {
        // start wide-wide-narrow; 1 = 10001, 2 = 01001 as bars with narrow gaps
        {bcCode_2_5_industrial, "12", false,
         "606050"
         "6050505060"
         "5060505060"
         "605060"},
        {bcCode_2_5_industrial, "", false,
         "606050"
         "605060"},
        // bars and spaces alternate inside a digit, a narrow gap after each
        {bcCode_2_5_matrix, "12", false,
         "705050"
         "605060"
         "515060"
         "70505"},
        // 1 = 0001, 2 = 0010, 3 = 0011, 4 = 0100, check 4 = 0100
        {bcCodeMSI, "1234", false,
         "60"
         "51515160"
         "51516051"
         "51516060"
         "51605151"
         "51605151"
         "515"},
        // check of 123 is 0
        {bcCodeMSI, "123", false,
         "60"
         "51515160"
         "51516051"
         "51516060"
         "51515151"
         "515"},
        // 1 = 00011, 2 = 00101 (1 = tall)
        {bcCodePostNet, "12", false,
         "51"
         "A1A1A15151"
         "A1A151A151"
         "5"},
        {bcCodePostNet, "0", false,
         "51"
         "5151A1A1A1"
         "5"},
        // 07: 7 mod 4 = 3, both digits in set G
        {bcCodeUPC_Supp2, "7", false,
         "506"
         "0517"
         "05"
         "1525"},
        // 12: 12 mod 4 = 0, both in L
        {bcCodeUPC_Supp2, "12", false,
         "506"
         "1615"
         "05"
         "1516"},
        // 52495: check digit 1, parities G L G L L
        {bcCodeUPC_Supp5, "52495", false,
         "506"
         "0715"
         "05"
         "1516"
         "05"
         "1705"
         "05"
         "2506"
         "05"
         "0625"},
        // the stars only: lower-case letters have no Code 39 pattern
        {bcCode39, "ab", false,
         "515060605"
         "0"
         "515060605"},
        // ... and with the check character "0" (value 0)
        {bcCode39, "ab", true,
         "515060605"
         "0"
         "505160605"
         "0"
         "515060605"},
        // an odd count of digits gets a leading zero: pairs 01 and 23
        {bcCode_2_5_interleaved, "123", false,
         "5050"
         "5150606051"
         "5161505060"
         "605"},
        {bcCode_2_5_interleaved, "0123", false,
         "5050"
         "5150606051"
         "5161505060"
         "605"},
        // start A and stop B with nothing between
        {bcCodeCodabar, "", false,
         "5061515"
         "0"
         "5151506"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.type, c.text, c.checksum), c.elements) << int(c.type) << " " << c.text;
    // Every linear type that no decoder here reads is checked this way.
    for (int type = 0; type < kBarcodeTypeCount; ++type) {
        if (!IsLinearBarcodeType(type) || ZxingFormat(static_cast<TBarcodeType>(type)) != nullptr)
            continue;
        const bool hasCase =
            std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.type == type; });
        EXPECT_TRUE(hasCase) << "barcode type " << TypeName(type)
                             << ", which no decoder here reads, has no row in the hand-worked cases of "
                                "tests/fbarcode/linear/EncoderTest.cpp";
    }
}

TEST(LinearEncoders, Code128ValueSequences) {
    // 12345: start C, 12, 34, CODE B, "5", check 569 mod 103 = 54
    EXPECT_EQ(Encode(bcCode128C, "12345"), Code128Values({105, 12, 34, 100, 21, 54}));
    // A1234: start C, CODE B, "A", CODE C, 12, 34, check 786 mod 103 = 65
    EXPECT_EQ(Encode(bcCode128C, "A1234"), Code128Values({105, 100, 33, 99, 12, 34, 65}));
    // a control character leaves set B for set A; DEL has no set and becomes a
    // space of the current set
    EXPECT_EQ(Encode(bcCode128C, "a\t\x7f"), Code128Values({105, 100, 65, 101, 73, 0, 930 % 103}));
    // out of set C a character of neither set switches to set B first
    EXPECT_EQ(Encode(bcCode128C, "\x80"), Code128Values({105, 100, 0, 205 % 103}));
    // set A has no lower case: a space instead
    EXPECT_EQ(Encode(bcCode128A, "Aa"), Code128Values({103, 33, 0, (103 + 33) % 103}));
    EXPECT_EQ(Encode(bcCode128B, "Aa"), Code128Values({104, 33, 65, (104 + 33 + 130) % 103}));
    // EAN-128: FNC1 right after the start, counted in the check
    EXPECT_EQ(Encode(bcCodeEAN128C, "12"), Code128Values({105, 102, 12, (105 + 102 + 24) % 103}));
}

TEST(LinearEncoders, TextRewrites) {
    struct Case {
        TBarcodeType type;
        const char* text;
        bool checksum;
        const char* after;
    } cases[] = {
        {bcCode_2_5_interleaved, "12345", false, "12345"},
        {bcCodeUPC_A, "123", false, "000000000123"},
        {bcCodeUPC_A, "12", true, "000000000017"},
        {bcCodeUPC_A, "036000291459", true, "036000291452"},
        {bcCodeUPC_E0, "425261", false, "0425261"},
        {bcCodeUPC_E0, "4252619", true, "4252614"},
        {bcCodeUPC_Supp2, "7", false, "07"},
        {bcCodeUPC_Supp2, "7", true, "071"},
        {bcCodeUPC_Supp2, "071", true, "071"},
        {bcCodeUPC_Supp5, "52495", true, "524951"},
        {bcCodeUPC_Supp5, "524951", true, "524951"},
        {bcCodeEAN128C, "12", true, "123"},
        {bcCodeEAN128A, "12", false, "12"},
        {bcCodeEAN13, "123", true, "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAfter(c.type, c.text, c.checksum), c.after) << int(c.type) << " " << c.text;
}

TEST(LinearEncoders, EanDataAndLengthChecks) {
    EXPECT_EQ(Encode(bcCodeEAN13, "123456789012", true), Encode(bcCodeEAN13, "1234567890128"));
    EXPECT_EQ(Encode(bcCodeEAN8, "1234567", true), Encode(bcCodeEAN8, "12345670"));
    EXPECT_EQ(Encode(bcCodeEAN8, "99991234567", true), Encode(bcCodeEAN8, "12345670"));
    EXPECT_EQ(Encode(bcCodeEAN8, "5", false), Encode(bcCodeEAN8, "00000005"));

    struct Failure {
        TBarcodeType type;
        const char* text;
        bool checksum;
        TCheckSumMethod method;
        const char* message;
    } failures[] = {
        {bcCodeEAN13, "12345678901234", false, csmModulo10, "Invalid Text len (EAN13)"},
        {bcCodeEAN13, "1234567890123", true, csmModulo10, "Invalid Text len (EAN13)"},
        {bcCodeEAN13, "123456789012", true, csmNone, "Invalid Text len (EAN13)"},
        {bcCodeEAN8, "123456789", false, csmModulo10, "Invalid Text len (EAN8)"},
        {bcCodeEAN8, "1234567", true, csmNone, "Invalid Text len (EAN8)"},
        {bcCode93, "abc", false, csmModulo10, "TVekBarcode:Code93 bad Data <abc>"},
        {bcCodeEAN128B, "1a", true, csmModulo10, "'a' is not a valid integer value"},
    };
    for (const auto& f : failures) {
        try {
            Encode(f.type, f.text, f.checksum, f.method);
            ADD_FAILURE() << f.text << ": no failure";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.Message(), f.message);
        }
    }
}

TEST(LinearEncoders, FullAsciiFormsCarryWhatTheBasicSetsCannot) {
    EXPECT_EQ(Encode(bcCode39Extended, "a-."), Encode(bcCode39, "+A/M/N"));
    EXPECT_EQ(Encode(bcCode39Extended, "x\xe9y"), Encode(bcCode39, "+X+Y"));
    EXPECT_EQ(Encode(bcCode93Extended, "abc"), Encode(bcCode93, "}A}B}C"));
    EXPECT_EQ(Encode(bcCode93Extended, std::string("\0$", 2)), Encode(bcCode93, "]U{D"));
}

TEST(LinearEncoders, MsiEndsWithTheCheckDigitBeforeTheStop) {
    const std::string elements = Encode(bcCodeMSI, "1234");
    EXPECT_EQ(elements.substr(elements.size() - 11), "51605151"
                                                     "515");
}

TEST(LinearEncoders, EveryElementStringUsesOnlyTheAlphabet) {
    for (int type = 0; type < kBarcodeTypeCount; ++type) {
        if (!IsLinearBarcodeType(type))
            continue;
        const std::string elements = Encode(static_cast<TBarcodeType>(type), "1234567");
        EXPECT_FALSE(elements.empty());
        EXPECT_EQ(elements.find_first_not_of("01235678ABCD"), std::string::npos) << type;
    }
}

} // namespace
