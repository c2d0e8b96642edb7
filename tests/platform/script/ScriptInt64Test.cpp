// 64-bit integers in scripts: the Int64 variant (varInt64), Int64 variables
// and constants, and integer arithmetic that leaves 32 bits.
#include "ScriptTestSupport.h"

#include "platform/script/VariantOps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace scripttest;

TEST(ScriptInt64, VariantKeepsEveryDigit) {
    const TVariant big(std::int64_t{9007199254740993}); // 2^53 + 1: no double holds it
    EXPECT_EQ(big.Type(), TVarType::Int64);
    EXPECT_STREQ(big.TypeName(), "Int64");
    EXPECT_TRUE(big.IsNumeric());
    // AsText and AsInt64 both give all sixteen digits, so neither goes through a double.
    EXPECT_EQ(big.AsText(), "9007199254740993");
    EXPECT_EQ(big.AsInt64(), 9007199254740993);
    // INT64_MIN survives text both ways, though its magnitude as text is one past INT64_MAX.
    EXPECT_EQ(TVariant(INT64_MIN).AsText(), "-9223372036854775808");
    EXPECT_EQ(TVariant("-9223372036854775808").AsInt64(), INT64_MIN);
    EXPECT_EQ(TVariant(std::int64_t{5}).Type(), TVarType::Int64);
    EXPECT_EQ(TVariant(5LL).Type(), TVarType::Int64);
    // Integral picks the narrower type: 5 fits Integer, while 2^31 is one past INT32_MAX and needs
    // Int64.
    EXPECT_EQ(TVariant::Integral(5).Type(), TVarType::Integer);
    EXPECT_EQ(TVariant::Integral(std::int64_t{1} << 31).Type(), TVarType::Int64);
    // Narrowed to Integer, an Int64 keeps its low 32 bits.
    EXPECT_EQ(TVariant(std::int64_t{0x100000005}).AsInteger(), 5);
    // One past INT64_MAX, as text or as the double 1e19, raises core::Exception instead of
    // wrapping.
    EXPECT_THROW(TVariant("9223372036854775808").AsInt64(), core::Exception);
    EXPECT_THROW(TVariant(1e19).AsInt64(), core::Exception);
}

TEST(ScriptInt64, ArithmeticLeavingThirtyTwoBitsGivesInt64) {
    const TVariant maxInt(std::int32_t{2147483647});
    // INT32_MAX + 1 would wrap in 32 bits, so the sum widens to an Int64 holding 2147483648; 1 + 2
    // stays Integer, and an Int64 operand keeps the result Int64 however small.
    const TVariant sum = BinaryOperation(TOp::Add, maxInt, TVariant(1));
    EXPECT_EQ(sum.Type(), TVarType::Int64);
    EXPECT_EQ(sum.Int64(), 2147483648);
    EXPECT_EQ(BinaryOperation(TOp::Add, TVariant(1), TVariant(2)).Type(), TVarType::Integer);
    EXPECT_EQ(BinaryOperation(TOp::Add, TVariant(std::int64_t{1}), TVariant(2)).Type(), TVarType::Int64);
    // Negating INT32_MIN gives 2147483648, which only Int64 holds.
    EXPECT_EQ(UnaryOperation(TOp::Neg, TVariant(INT32_MIN)).AsText(), "2147483648");
    // 2^40 against INT32_MAX compares across the two types and gives 1, the left being greater.
    EXPECT_EQ(CompareValues(TVariant(std::int64_t{1} << 40), TVariant(2147483647)), 1);
}

// Log entries are joined by "|"; VarType 3 is varInteger and 20 is varInt64. 65536 * 32767 =
// 2147418112 stays Integer; 5000000000 and $FFFFFFFF keeps the low 32 bits, 705032704; -A div 7
// truncates to -1428571428; -2147483648 div -1 widens to 2147483648. A Variant past INT64_MAX
// raises EIntOverflow and keeps its value, while typed Int64 wraps: Mix(INT64_MAX) is 31 * (2^63 -
// 1) + 7 mod 2^64 = 2^63 - 24, and negating or decrementing INT64_MIN gives INT64_MIN and
// INT64_MAX. True stored in an Int64 is -1, so A + 0.5 is -0.5.
TEST(ScriptInt64, ScriptsCountBeyondThirtyTwoBits) {
    // An index of 4294967298 has low 32 bits of 2, a valid index into a[0..2], so its ERangeError
    // shows all 64 bits are checked; loops ending at INT64_MAX or INT64_MIN stop after two passes
    // without wrapping. %u of -1 and IntToHex(-1, 2) give 32-bit forms, while the Int64
    // -3000000000 shows all 64 bits, and Sqr(3000000000) = 9e18 stays below INT64_MAX.
    // 1099511627781 is 2^40 + 5 and needs all eight stream bytes. VarAsType of 5000000000 to
    // varInteger raises, where AsInteger keeps the low bits.
    RunCases({
        {"an Int64 variable past 2^31",
         "var I64: Int64; begin I64 := 2147483647; I64 := I64 + 1; Log(I64); Log(VarType(I64) = varInt64) "
         "end",
         "2147483648|True"},
        {"a million times a million",
         "var I64: Int64; begin I64 := 1000000; I64 := I64 * 1000000; Log(I64) end", "1000000000000"},
        {"a variant leaving 32 bits becomes an Int64",
         "var V: Variant; begin V := 2147483647; Log(VarType(V)); V := V + 1; Log(V); Log(VarType(V)); "
         "V := -2147483647; V := V - 2; Log(V); Log(VarType(V)) end",
         "3|2147483648|20|-2147483649|20"},
        {"a result within 32 bits stays an Integer",
         "var V: Variant; begin V := 2000000000 + 100000000; Log(VarType(V)); V := 65536 * 32767; Log(V); "
         "Log(VarType(V)) end",
         "3|2147418112|3"},
        {"constants beyond 32 bits are Int64",
         "begin Log(3000000000); Log(VarType(3000000000)); Log(9223372036854775807); "
         "Log(-9223372036854775807 - 1); "
         "Log(VarType(-2147483648)); Log($100000000); Log($FFFFFFFF); Log($FFFFFFFFFFFFFFFF) end",
         "3000000000|20|9223372036854775807|-9223372036854775808|3|4294967296|4294967295|-1"},
        {"a hexadecimal constant takes the smallest type that holds it",
         "var I64: Int64; I: Integer; begin I64 := 5000000000; Log(I64 and $FFFFFFFF); I64 := $0FFFFFFFF; "
         "Log(I64); I64 := 0; Log(I64 or $80000000); I := $FFFFFFFF; Log(I); Log(VarType($7FFFFFFF)); "
         "Log(VarType($80000000)) end",
         "705032704|4294967295|2147483648|-1|3|20"},
        {"div, mod, comparisons and bitwise operators in 64 bits",
         "var A, B: Int64; begin A := 10000000000; B := 3; Log(A div B); Log(A mod B); Log(A > 2147483647); "
         "Log(A = 10000000000); Log(A < 10000000001.5); Log(A and 4294967295); Log(A shr 32); Log(-A div 7); "
         "Log(-2147483648 div -1) end",
         "3333333333|1|True|True|True|1410065408|2|-1428571428|2147483648"},
        {"a variant beyond 64 bits is an integer overflow",
         "var A: Variant; begin A := 9223372036854775807; try A := A + 1 except on E: EIntOverflow do "
         "Log(E.Message) end; "
         "try A := A * 2 except on E: EIntOverflow do Log(E.ClassName) end; Log(A) end",
         "Integer overflow|EIntOverflow|9223372036854775807"},
        {"typed Int64 arithmetic wraps at 64 bits",
         "function Mix(H: Int64): Int64; begin Result := H * 31 + 7 end;\n"
         "var H: Int64; begin H := 1; H := H * 6364136223846793005 + 1442695040888963407; "
         "H := H * 6364136223846793005 + 1442695040888963407; Log(H); Log(Mix(9223372036854775807)); "
         "H := -9223372036854775807 - 1; Log(-H); Inc(H, -1); Log(H) end",
         "-9049835345590740197|9223372036854775784|-9223372036854775808|9223372036854775807"},
        {"an Integer variable keeps 32 bits", "var I: Integer; begin I := 2147483647; I := I + 1; Log(I) end",
         "-2147483648"},
        {"text, floats and Booleans into an Int64",
         "var A: Int64; begin A := '123456789012'; Log(A + 1); A := 1e10; Log(A); A := 2.5; Log(A); A := "
         "True; "
         "Log(A); Log(A + 0.5) end",
         "123456789013|10000000000|2|-1|-0.5"},
        {"Int64 loop bounds and array indexes",
         "var I, N: Int64; a: array[0..2] of Integer; s: string; begin N := 4294967298; "
         "for I := N - 2 to N do s := s + IntToStr(I) + ' '; Log(s); I := 2; a[I] := 7; Log(a[I]); "
         "I := 4294967298; try a[I] := 1 except on E: ERangeError do Log(E.Message) end end",
         "4294967296 4294967297 4294967298 |7|Range check error"},
        {"a loop that ends at the largest Int64",
         "var I, N: Int64; c: Integer; begin N := 9223372036854775807; for I := N - 1 to N do c := c + 1; "
         "Log(c); "
         "c := 0; N := -9223372036854775807 - 1; for I := N + 1 downto N do c := c + 1; Log(c) end",
         "2|2"},
        {"the routines write every digit",
         "var I64: Int64; begin I64 := 3000000000; Log(IntToStr(I64)); Log(Format('%d', [I64])); "
         "Log(Format('%d|%u|%x|%.12d', [3000000000, -1, 3000000000, -I64])); Log(IntToHex(I64, 4)); "
         "Log(IntToHex(-1, 2)); Log(IntToHex(I64 * -1, 1)); Log(IntToStr(Trunc(1e10))); Log(Round(-1e12 - "
         "0.5)); "
         "Log(VarType(Trunc(1e10))); Log(VarType(Trunc(1.5))); Log(Abs(-I64)); Log(Max(I64, 1)); "
         "Log(Sqr(I64)) end",
         "3000000000|3000000000|3000000000|4294967295|B2D05E00|-003000000000|B2D05E00|FFFFFFFF|"
         "FFFFFFFF4D2FA200|"
         "10000000000|-1000000000000|20|3|3000000000|3000000000|9000000000000000000"},
        {"Inc and Dec step an Int64 in 64 bits",
         "var A: Int64; I: Integer; begin A := 4294967295; Inc(A); Log(A); Inc(A, 5000000000); Log(A); Dec(A, 2); "
         "Log(A); I := 2147483647; Inc(I); Log(I) end",
         "4294967296|9294967296|9294967294|-2147483648"},
        {"an Int64 through a stream takes eight bytes",
         "var M: TMemoryStream; A, B: Int64; begin M := TMemoryStream.Create; A := 1099511627781; "
         "Log(M.Write(A, 8)); M.Position := 0; B := 1; Log(M.Read(B, 8)); Log(B); M.Free end",
         "8|8|1099511627781"},
        {"VarAsType to and from Int64",
         "var V: Variant; begin V := VarAsType('5000000000', varInt64); Log(V); Log(VarType(V)); "
         "Log(VarType(VarAsType(7, varInt64))); try VarAsType(V, varInteger) except on E: EVariantError do "
         "Log(E.Message) end end",
         "5000000000|20|20|Overflow while converting variant of type (Int64) into type (Integer)"},
    });
}

} // namespace
