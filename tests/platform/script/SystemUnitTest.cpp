// The System unit as scripts see it: values of the class library's variants
// (dates, variant arrays, conversions) where mistakes are likely.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Each script logs its lines; a failure inside is logged as "Class: message".
void ExpectLogs(const std::vector<TCase>& cases) {
    // Each expected string joins the script's logged lines with "|", one segment per Log call, so
    // "7|True" means two logged lines.
    RunCases(cases);
}

// A date keeps type 7 (varDate) when days are added or taken away, on either side of the number,
// while the difference of two dates is a plain number of type 5. Dates print day first, and a time
// appears only when the fraction of a day is not zero.
TEST(ScriptSystemUnit, DatesAreDateVariants) {
    // Worked numbers: 0.75 of a day is 18 hours and 30 / 86400 is 30 seconds, giving 18:00:30.
    // 2024 is a leap year, so 28 February plus one is 29 February, while 2023 goes to 1 March. 2
    // March 2024 is day 45353, and an unassigned TDateTime is day zero, 30/12/1899.
    ExpectLogs({
        {"a date's variant type", "begin Log(VarType(EncodeDate(2024, 3, 2))); Log(VarType(Now) = varDate) end",
         "7|True"},
        {"a date as text is DateTimeToStr's",
         "begin Log(VarToStr(EncodeDate(2024, 3, 2))); Log(EncodeDate(2024, 3, 2) + 0.5); "
         "Log(EncodeDate(2024, 3, 2) + 0.75 + 30 / 86400) end",
         "02/03/2024|02/03/2024 12:00:00|02/03/2024 18:00:30"},
        {"a date plus days stays a date, across month and year ends",
         "begin Log(EncodeDate(2024, 2, 28) + 1); Log(EncodeDate(2023, 2, 28) + 1); Log(1 + EncodeDate(2024, 12, 31)); "
         "Log(VarType(EncodeDate(2024, 1, 1) - 1)); Log(EncodeDate(2024, 3, 1) - 1) end",
         "29/02/2024|01/03/2023|01/01/2025|7|29/02/2024"},
        {"two dates apart are a number of days",
         "begin Log(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1)); "
         "Log(VarType(EncodeDate(2025, 1, 1) - EncodeDate(2024, 1, 1))); "
         "Log(EncodeDate(2025, 1, 1) - EncodeDate(2024, 1, 1)) end",
         "29|5|366"},
        {"dates as numbers",
         "begin Log(Trunc(EncodeDate(2024, 3, 2))); Log(Round(EncodeDate(2024, 3, 2) + 0.25)); "
         "Log(FloatToStr(EncodeDate(2024, 3, 2) + 0.5)); Log(EncodeDate(2024, 3, 2) * 1) end",
         "45353|45353|45353.5|45353"},
        {"comparisons by value, and with a date's text",
         "begin Log(EncodeDate(2024, 3, 2) > EncodeDate(2024, 3, 1)); Log(EncodeDate(2024, 3, 2) = 45353); "
         "Log(EncodeDate(2024, 3, 2) = '02/03/2024'); Log(EncodeDate(2024, 3, 2) < '01/01/2025') end",
         "True|True|True|True"},
        {"a TDateTime variable holds a date",
         "var d: TDateTime; begin Log(d); d := 45353; Log(d); Log(VarType(d)); d := '05/03/2024 10:30'; Log(d) end",
         "30/12/1899|02/03/2024|7|05/03/2024 10:30:00"},
        {"the date routines answer dates",
         "begin Log(VarType(Date)); Log(VarType(Time)); Log(VarType(StrToDate('1/2/2024'))); "
         "Log(VarType(IncDay(Date, 1))); Log(StrToDateTime('01/02/2024 08:05')) end",
         "7|7|7|7|01/02/2024 08:05:00"},
        {"a date's text in a join", "begin Log('Il ' + VarToStr(EncodeDate(2024, 3, 2))) end", "Il 02/03/2024"},
    });
}

} // namespace

namespace {

// ClassNameIs ignores case, so 'econverterror' matches. EConvertError's parents run Exception then
// TObject, whose parent is nil. A TInterfacedObject held in a class-typed variable reports
// RefCount 0, and the expected False from Assigned(o) after o.Free shows the freed variable is
// cleared.
TEST(ScriptSystemUnit, TObjectIsTheRootOfEveryClass) {
    // InstanceSize and ClassInfo resolve but raise a message that starts with the member's name
    // and "is not available to scripts on this system", the phrase the name check below accepts.
    RunCases({
        {"class members on an exception object",
         "var E: Exception; begin E := EConvertError.Create('m'); Log(E.ClassName); Log(E.ClassNameIs('econverterror')); "
         "Log(E.ClassParent.ClassName); Log(E.ClassParent.ClassParent.ClassName); Log(E.InheritsFrom(Exception)); "
         "Log(E.InheritsFrom(EMathError)); Log(E.ClassType = EConvertError); Log(E.ClassType.ClassName); "
         "Log(E is TObject); E.Free end",
         "EConvertError|True|Exception|TObject|True|False|True|EConvertError|True"},
        {"class references",
         "begin Log(EDivByZero.ClassName); Log(EDivByZero.ClassParent.ClassName); Log(TObject.ClassParent = nil); "
         "Log(EDivByZero.InheritsFrom(EExternal)); Log(EDivByZero.ClassNameIs('EIntError')) end",
         "EDivByZero|EIntError|True|True|False"},
        {"plain objects",
         "var o: TObject; i: TInterfacedObject; begin o := TObject.Create; Log(o.ClassName); i := TInterfacedObject.Create; "
         "Log(i.RefCount); Log(i.ClassParent.ClassName); Log(i is TObject); o.Free; i.Free; Log(Assigned(o)) end",
         "TObject|0|TObject|True|False"},
        {"raw memory names fail clearly",
         "var o: TObject; begin o := TObject.Create; try Log(o.InstanceSize) except on E: Exception do Log(E.Message) end; "
         "try o.ClassInfo except on E: Exception do Log(E.Message) end end",
         "InstanceSize is not available to scripts on this system: an object's size in memory has no meaning to a "
         "script|ClassInfo is not available to scripts on this system: run-time type information is raw memory"},
    });
}

} // namespace

namespace {

// Every name the System unit's adapter registers (unit, kind, name, argument
// count), and a plausible call of it. A call may fail for its own reasons;
// it must not fail to find the name, and one argument more or less than the
// count must be refused.
struct TSystemName {
    const char* Kind;
    const char* Name;
    // -1 for classes and constants, which skips both count checks; 0 checks only that one extra
    // argument is refused.
    int Arguments;
    // Evaluated by Outcome as the right side of "v := ", so it may use that script's variables o,
    // i, s, t, v, a and d.
    const char* Call; // a statement or an expression
};

// Each row is run as written, with one argument more and, when it has any, with one fewer. ord is
// written in lower case, so that spelling must resolve too. Each Call has at most one pair of
// parentheses, its argument list, which WithArguments relies on.
const TSystemName SystemNames[] = {
    {"class", "TObject", -1, "TObject.ClassName"},
    {"method", "TObject.ClassType", 0, "o.ClassType"},
    {"method", "TObject.ClassName", 0, "o.ClassName"},
    {"method", "TObject.ClassNameIs", 1, "o.ClassNameIs('TObject')"},
    {"method", "TObject.ClassParent", 0, "o.ClassParent"},
    {"method", "TObject.ClassInfo", 0, "o.ClassInfo"},
    {"method", "TObject.InstanceSize", 0, "o.InstanceSize"},
    {"method", "TObject.InheritsFrom", 1, "o.InheritsFrom(TObject)"},
    {"class", "TInterfacedObject", -1, "TInterfacedObject.ClassName"},
    {"property", "TInterfacedObject.RefCount", 0, "i.RefCount"},
    {"routine", "Move", 3, "Move(s, t, 1)"},
    {"routine", "ParamCount", 0, "ParamCount"},
    {"routine", "ParamStr", 1, "ParamStr(0)"},
    {"routine", "Randomize", 0, "Randomize"},
    {"routine", "Random", 1, "Random(10)"},
    {"routine", "UpCase", 1, "UpCase('a')"},
    {"routine", "VarType", 1, "VarType(1)"},
    {"routine", "VarAsType", 2, "VarAsType('1', varInteger)"},
    {"routine", "VarIsEmpty", 1, "VarIsEmpty(v)"},
    {"routine", "VarIsNull", 1, "VarIsNull(v)"},
    {"routine", "VarToStr", 1, "VarToStr(1)"},
    {"routine", "VarFromDateTime", 1, "VarFromDateTime(45000)"},
    {"routine", "VarToDateTime", 1, "VarToDateTime('01/02/2024')"},
    {"routine", "VarArrayCreate", 2, "VarArrayCreate([0, 2], varVariant)"},
    {"routine", "VarArrayOf", 1, "VarArrayOf(a)"},
    {"routine", "VarArrayDimCount", 1, "VarArrayDimCount(a)"},
    {"routine", "VarArrayLowBound", 2, "VarArrayLowBound(a, 1)"},
    {"routine", "VarArrayHighBound", 2, "VarArrayHighBound(a, 1)"},
    {"routine", "VarIsArray", 1, "VarIsArray(a)"},
    {"routine", "ord", 1, "ord('a')"},
    {"routine", "Chr", 1, "Chr(65)"},
    {"routine", "Abs", 1, "Abs(-1)"},
    {"routine", "Length", 1, "Length('abc')"},
    {"routine", "Copy", 3, "Copy('abc', 1, 2)"},
    {"routine", "Round", 1, "Round(1.5)"},
    {"routine", "Trunc", 1, "Trunc(1.5)"},
    {"routine", "Pos", 2, "Pos('b', 'abc')"},
    {"routine", "Delete", 3, "Delete(s, 1, 1)"},
    {"routine", "Insert", 3, "Insert('x', s, 1)"},
    {"routine", "Sqr", 1, "Sqr(3)"},
    {"routine", "Sqrt", 1, "Sqrt(4)"},
    {"routine", "Exp", 1, "Exp(1)"},
    {"routine", "Ln", 1, "Ln(1)"},
    {"routine", "Sin", 1, "Sin(0)"},
    {"routine", "Cos", 1, "Cos(0)"},
    {"routine", "Tan", 1, "Tan(0)"},
    {"routine", "ArcTan", 1, "ArcTan(0)"},
    {"routine", "SetLength", 2, "SetLength(s, 2)"},
    {"routine", "High", 1, "High('abc')"},
    {"routine", "Low", 1, "Low('abc')"},
    {"routine", "DeleteFromArray", 2, "DeleteFromArray(d, 0)"},
    {"routine", "InsertIntoArray", 3, "InsertIntoArray(d, 0, 5)"},
    {"constant", "varEmpty", -1, "varEmpty"},
    {"constant", "varSmallint", -1, "varSmallint"},
    {"constant", "varInteger", -1, "varInteger"},
    {"constant", "varSingle", -1, "varSingle"},
    {"constant", "varCurrency", -1, "varCurrency"},
    {"constant", "varDouble", -1, "varDouble"},
    {"constant", "varDate", -1, "varDate"},
    {"constant", "varOleStr", -1, "varOleStr"},
    {"constant", "varDispatch", -1, "varDispatch"},
    {"constant", "varError", -1, "varError"},
    {"constant", "varBoolean", -1, "varBoolean"},
    {"constant", "varVariant", -1, "varVariant"},
    {"constant", "varUnknown", -1, "varUnknown"},
    {"constant", "varByte", -1, "varByte"},
    {"constant", "varStrArg", -1, "varStrArg"},
    {"constant", "varString", -1, "varString"},
    {"constant", "varAny", -1, "varAny"},
    {"constant", "varTypeMask", -1, "varTypeMask"},
    {"constant", "varArray", -1, "varArray"},
    {"constant", "varByRef", -1, "varByRef"},
    {"constant", "varShortInt", -1, "varShortInt"},
    {"constant", "varWord", -1, "varWord"},
    {"constant", "varLongWord", -1, "varLongWord"},
    {"constant", "varInt64", -1, "varInt64"},
};

// Runs call in a script with variables of every kind it may need; answers
// what it logged, or the failure's message. Procedures answer nothing, so
// every call can stand on the right of an assignment.
std::string Outcome(const std::string& call) {
    // "Random(10)" runs as "v := Random(10)", and a procedure such as Randomize must be accepted
    // in the same place.
    const std::string body = "v := " + call;
    // Run-time exceptions are caught by the script's own except block and logged as "Class:
    // message"; anything LogOf throws as TScriptError becomes the outcome through its message, so
    // both kinds are searched in one string.
    try {
        // The prelude gives every Call what it needs: live objects in o and i, 'abc' in s, a
        // one-element variant array in a, and two elements in d for DeleteFromArray and
        // InsertIntoArray. "ok" is logged only if the call returns.
        return LogOf("var o: TObject; i: TInterfacedObject; s, t: string; v, a: Variant; d: array of Integer;\n"
                     "begin o := TObject.Create; i := TInterfacedObject.Create; s := 'abc'; a := VarArrayOf([1]);\n"
                     "SetLength(d, 2);\n"
                     "try " + body + "; Log('ok') except on E: Exception do Log(E.ClassName + ': ' + E.Message) end end");
    } catch (const TScriptError& e) {
        return e.Message();
    }
}

// The call with one more (or one fewer) argument: a copy of the last
// argument, or the last argument left out.
std::string WithArguments(const std::string& call, int change) {
    // The last ')' closes the argument list even when an argument holds brackets, as in
    // "VarArrayCreate([0, 2], varVariant)".
    const std::size_t close = call.rfind(')');
    const std::size_t open = call.find('(');
    if (change > 0) {
        // A call without parentheses, such as "ParamCount" or "o.ClassType", takes no arguments,
        // so "(1)" is one too many.
        if (open == std::string::npos)
            return call + "(1)";
        const std::size_t comma = call.rfind(',', close);
        const std::size_t from = comma == std::string::npos || comma < open ? open + 1 : comma + 1;
        // The last argument is copied once more: "Random(10)" becomes "Random(10, 10)" and
        // "Copy('abc', 1, 2)" becomes "Copy('abc', 1, 2,  2)", the copy keeping its leading space.
        return call.substr(0, close) + ", " + call.substr(from, close - from) + ")";
    }
    const std::size_t comma = call.rfind(',', close);
    // With no comma inside the list, all arguments go: "UpCase('a')" becomes "UpCase()".
    if (comma == std::string::npos || comma < open)
        return call.substr(0, open) + "()";
    // Otherwise the text from the last comma is cut: "Move(s, t, 1)" becomes "Move(s, t)" and
    // "VarArrayCreate([0, 2], varVariant)" becomes "VarArrayCreate([0, 2])".
    return call.substr(0, comma) + ")";
}

// A name counts as found when neither "Undeclared identifier" nor "Unknown member" appears, even
// if the call itself fails with the not-available message.
TEST(ScriptSystemUnit, EveryNameResolvesWithItsArgumentCount) {
    for (const TSystemName& name : SystemNames) {
        SCOPED_TRACE(name.Name);
        const std::string outcome = Outcome(name.Call);
        EXPECT_EQ(outcome.find("Undeclared identifier"), std::string::npos) << outcome;
        EXPECT_EQ(outcome.find("Unknown member"), std::string::npos) << outcome;
        EXPECT_TRUE(outcome == "ok" || outcome.find("is not available to scripts") != std::string::npos) << outcome;
        if (name.Arguments < 0)
            continue;
        // One more argument must fail as a count error even for members that raise when called, so
        // the count has to be checked before they run.
        const std::string more = Outcome(WithArguments(name.Call, +1));
        EXPECT_NE(more.find("Too many actual parameters"), std::string::npos) << more;
        // Only a call with arguments can lose one; a zero count leaves nothing to drop.
        if (name.Arguments > 0) {
            const std::string fewer = Outcome(WithArguments(name.Call, -1));
            EXPECT_NE(fewer.find("Not enough parameters"), std::string::npos) << fewer;
        }
    }
}

// VarArrayOf starts at index 0, so three values give high bound 2 and a[1] is 'two'.
// VarArrayCreate takes bounds in low-high pairs, one pair per dimension, so [0, 1, 5, 7] gives a
// second dimension of 5 to 7. New integer elements read 0 and new variant elements are empty.
TEST(ScriptSystemUnit, VariantArrays) {
    // Worked numbers: [0, 2000, 0, 2000] asks for 2001 × 2001 = 4,004,001 integers and must fail
    // as out of memory. For the dynamic array, 0 10 20 loses index 1 to give 0 20, gets '5' at 2
    // to give 0 20 5, then 1 at 0 to give 1 0 20 5. e keeps length 3, and index 4 of four elements
    // is out of range.
    RunCases({
        {"VarArrayOf", "var a: Variant; begin a := VarArrayOf([1, 'two', 3.5]); Log(VarIsArray(a)); "
                       "Log(VarArrayDimCount(a)); Log(VarArrayLowBound(a, 1)); Log(VarArrayHighBound(a, 1)); "
                       "Log(a[1]); Log(VarType(a) = varArray or varVariant) end",
         "True|1|0|2|two|True"},
        {"VarArrayCreate of one dimension",
         "var a: Variant; begin a := VarArrayCreate([1, 3], varInteger); a[3] := 7; Log(a[1]); Log(a[3]); "
         "Log(VarType(a) = varArray or varInteger); Log(VarArrayHighBound(a, 1)) end",
         "0|7|True|3"},
        {"VarArrayCreate of two dimensions",
         "var a: Variant; begin a := VarArrayCreate([0, 1, 5, 7], varVariant); a[1, 6] := 'x'; Log(a[1, 6]); "
         "Log(VarArrayDimCount(a)); Log(VarArrayLowBound(a, 2)); Log(VarArrayHighBound(a, 2)); "
         "Log(VarIsEmpty(a[0, 5])) end",
         "x|2|5|7|True"},
        {"bounds are checked", "var a: Variant; begin a := VarArrayOf([1]); try Log(a[1]) except on E: ERangeError do "
                               "Log('range') end; try VarArrayLowBound(a, 2) except on E: EVariantError do Log(E.Message) "
                               "end; try VarArrayLowBound(5, 1) except on E: EVariantError do Log(E.Message) end end",
         "range|Variant or safe array index out of bounds|Variant is not an array"},
        {"not arrays", "begin Log(VarIsArray(1)); Log(VarArrayDimCount('x')) end", "False|0"},
        {"a bad type or bounds",
         "begin try VarArrayCreate([0, 1], varDispatch) except on E: EVariantError do Log(E.Message) end; "
         "try VarArrayCreate([0], varInteger) except on E: EVariantError do Log(E.Message) end end",
         "Invalid variant type|Error creating variant or safe array"},
        {"too large", "begin try VarArrayCreate([0, 2000, 0, 2000], varInteger) except on E: EOutOfMemory do "
                      "Log(E.Message) end end",
         "Out of memory"},
        {"DeleteFromArray and InsertIntoArray",
         "var d, e: array of Integer; i: Integer; s: string; begin SetLength(d, 3); for i := 0 to 2 do d[i] := i * 10; "
         "e := d; DeleteFromArray(d, 1); InsertIntoArray(d, 2, '5'); InsertIntoArray(d, 0, 1); "
         "for i := 0 to High(d) do s := s + IntToStr(d[i]) + ' '; Log(s); Log(Length(e)); "
         "try DeleteFromArray(d, 4) except on E: ERangeError do Log(E.Message) end end",
         "1 0 20 5 |3|Range check error"},
    });
}

// '12' as an integer adds to 13, and 12 as text joins '3' to give '123'. Currency keeps four
// decimals, so 1.23456 logs 1.2346. A value out of range, an unconvertible type or text that is no
// number raises EVariantError, whose message names both types.
TEST(ScriptSystemUnit, Conversions) {
    // Sqr(65536) is 2^32 and logs 0, so integer squares wrap at 32 bits. Round(Exp(1) * 1000) is
    // 2718 and Round(ArcTan(1) * 4 * 1000) is 3142. UpCase leaves '1' and #233 unchanged, and
    // Random(0) is 0. A failed D * 10 leaves D at 1E308, and 1e-300 * 1e-300 goes to 0 without an
    // exception.
    RunCases({
        {"VarAsType",
         "begin Log(VarAsType('12', varInteger) + 1); Log(VarAsType(12, varString) + '3'); "
         "Log(VarAsType(1.23456, varCurrency)); Log(VarAsType('true', varBoolean)); "
         "Log(VarType(VarAsType(45000, varDate))); Log(VarType(VarAsType(1, varSmallint))) end",
         "13|123|1.2346|True|7|3"},
        {"VarAsType out of range or of no type",
         "begin try VarAsType(300, varByte) except on E: EVariantError do Log(E.Message) end; "
         "try VarAsType(1, varDispatch) except on E: EVariantError do Log(E.Message) end; "
         "try VarAsType('x', varInteger) except on E: EVariantError do Log(E.Message) end end",
         "Overflow while converting variant of type (Integer) into type (Byte)|Invalid variant type conversion|"
         "Could not convert variant of type (String) into type (Integer)"},
        {"VarToDateTime and VarFromDateTime",
         "begin Log(VarToDateTime('02/03/2024 10:00')); Log(VarFromDateTime(45353)); Log(VarType(VarToDateTime(1))); "
         "try VarToDateTime(Null) except on E: EVariantError do Log(E.Message) end; "
         "try VarToDateTime('soon') except on E: EVariantError do Log(E.Message) end end",
         "02/03/2024 10:00:00|02/03/2024|7|Could not convert variant of type (Null) into type (Date)|"
         "Could not convert variant of type (String) into type (Date)"},
        {"mathematics",
         "begin Log(Sqr(3)); Log(Sqr(1.5)); Log(Sqr(65536)); Log(Exp(0)); Log(Ln(1)); Log(Round(Exp(1) * 1000)); "
         "Log(Sin(0)); Log(Cos(0)); Log(Tan(0)); Log(Round(ArcTan(1) * 4 * 1000)) end",
         "9|2.25|0|1|0|2718|0|1|0|3142"},
        {"mathematical failures",
         "begin try Ln(0) except on E: EZeroDivide do Log(E.Message) end; try Ln(-1) except on E: EInvalidOp do "
         "Log(E.Message) end; try Exp(1000) except on E: EOverflow do Log(E.Message) end end",
         "Floating point division by zero|Invalid floating point operation|Floating point overflow"},
        {"UpCase, Random and parameters",
         "var i, r: Integer; ok: Boolean; begin Log(UpCase('a') + UpCase('Z') + UpCase('1') + UpCase(#233)); Randomize; "
         "ok := True; for i := 1 to 200 do begin r := Random(3); ok := ok and (r >= 0) and (r < 3) end; Log(ok); "
         "Log(Random(0)); Log(ParamCount); Log('[' + ParamStr(1) + ']') end",
         "AZ1\xE9|True|0|0|[]"},
        {"floating-point overflow and invalid operations",
         "var D: Double; begin D := 1e308; try D := D * 10 except on E: EOverflow do Log(E.ClassName + ': ' + "
         "E.Message) end; Log(D); try D := -D - 1e308 except on E: EMathError do Log(E.ClassName) end; "
         "try Log(0.0 / 0.0) except on E: EInvalidOp do Log(E.ClassName + ': ' + E.Message) end; "
         "try Log(0 / 0) except on E: EMathError do Log(E.ClassName) end; "
         "try Log(1 / 0) except on E: EMathError do Log(E.ClassName) end; Log(1e300 * 1e8); "
         "Log(1e-300 * 1e-300) end",
         "EOverflow: Floating point overflow|1E308|EOverflow|EInvalidOp: Invalid floating point operation|"
         "EInvalidOp|EZeroDivide|1E308|0"},
        {"Move names itself", "var a, b: Integer; begin try Move(a, b, 4) except on E: Exception do Log(E.Message) end end",
         "Move is not available to scripts on this system: it copies raw memory, which script values do not have"},
    });
}

// Null into Integer, 'abc' added to 1, an object into Integer and 5 into a TStringList variable
// all raise EVariantError. StrToInt's failure is not caught by the EVariantError handler listed
// first, so it arrives as EConvertError.
TEST(ScriptSystemUnit, VariantConversionFailuresAreVariantErrors) {
    RunCases({
        {"Null into an Integer",
         "var I: Integer; begin try I := Null except on E: EVariantError do Log(E.ClassName + ': ' + E.Message) "
         "end end",
         "EVariantError: Could not convert variant of type (Null) into type (Integer)"},
        {"text that is no number next to a number",
         "begin try Log('abc' + 1) except on E: EVariantError do Log(E.ClassName + ': ' + E.Message) end end",
         "EVariantError: Could not convert variant of type (String) into type (Double)"},
        {"an object into a number and a number into an object",
         "var I: Integer; L: TStringList; begin L := TStringList.Create; try I := L except on E: EVariantError do "
         "Log(E.Message) end; try L := 5 except on E: Exception do Log(E.ClassName) end; L.Free end",
         "Could not convert variant of type (Object) into type (Integer)|EVariantError"},
        {"text routines keep EConvertError",
         "begin try StrToInt('abc') except on E: EVariantError do Log('variant'); on E: EConvertError do "
         "Log(E.ClassName) end end",
         "EConvertError"},
    });
}

} // namespace
