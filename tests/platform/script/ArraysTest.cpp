// Arrays in scripts: static and dynamic, as variables, constants, parameters,
// results and items of expressions, with the class library's bounds rules.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Each case is a name, a script and the text its Log calls should give, in order and joined by
// "|". Static arrays start zeroed or empty, so a[2] read before any write logs 0 and an unset
// string leaves nothing between the brackets.
TEST(ScriptArrays, StaticArrays) {
    // In the conversion case '12' becomes 12 and 2.5 is stored as 2, so the sum is 14. In the
    // negative-bounds case a[-2] + Low(a) is 5 + (-2) = 3. array[0..N] with N = 3 has 4 items, and
    // 'a'..'c' has 3.
    RunCases({
        {"bounds and start values",
         "var a: array[1..3] of Integer; s: array[0..1] of string; begin Log(Low(a)); Log(High(a)); "
         "Log(Length(a)); Log(a[2]); Log('[' + s[1] + ']') end",
         "1|3|3|0|[]"},
        {"items are set and read",
         "var a: array[1..5] of Integer; i, t: Integer; begin for i := 1 to 5 do a[i] := i * i; "
         "for i := Low(a) to High(a) do t := t + a[i]; Log(t) end",
         "55"},
        {"items convert to the element type",
         "var a: array[0..1] of Integer; b: array[0..0] of string; begin a[0] := '12'; a[1] := 2.5; "
         "b[0] := 3; Log(a[0] + a[1]); Log(b[0] + '!') end",
         "14|3!"},
        {"assignment copies",
         "var a, b: array[1..2] of Integer; begin a[1] := 1; b := a; b[1] := 9; Log(a[1]); Log(b[1]) end",
         "1|9"},
        {"two dimensions",
         "var m: array[1..2, 1..3] of Integer; i, j: Integer; begin for i := 1 to 2 do for j := 1 to 3 do "
         "m[i, j] := i * 10 + j; Log(m[2, 3]); Log(m[1][2]); Log(High(m[1])) end",
         "23|12|3"},
        {"typed constant",
         "const Mesi: array[1..3] of string = ('gen', 'feb', 'mar'); begin Log(Mesi[2] + Mesi[3]) end",
         "febmar"},
        {"bounds from a constant and characters",
         "const N = 3; var a: array[0..N] of Integer; c: array['a'..'c'] of Integer; begin Log(Length(a)); "
         "Log(Length(c)) end",
         "4|3"},
        {"negative bounds", "var a: array[-2..2] of Integer; begin a[-2] := 5; Log(a[-2] + Low(a)) end", "3"},
        {"a text item's characters",
         "var a: array[1..2] of string; begin a[1] := 'abc'; a[1][2] := 'X'; Log(a[1]); Log(a[1][3]) end",
         "aXc|c"},
    });
}

// A dynamic array starts empty with High -1. In the growing case four SetLength calls append 1 to
// 4, then SetLength(a, 2) cuts the array to [1, 2], so the sum is 3.
TEST(ScriptArrays, DynamicArrays) {
    // b := a makes both names share one array, so b[0] := 7 is seen through a. SetLength on b
    // gives b its own items, so the later b[0] := 1 leaves a[0] at 7. Copy(a, 1, 2) takes two
    // items from index 1 of [1, 2, 3, 4], giving [2, 3], and writes to b leave a alone. A static
    // array put in a Variant keeps its values from the assignment, so v[1] stays 4.
    RunCases({
        {"SetLength, Length, High, Low",
         "var a: array of string; begin Log(Length(a)); Log(High(a)); SetLength(a, 3); a[0] := 'x'; a[2] := "
         "'z'; "
         "Log(Length(a)); Log(Low(a)); Log(High(a)); Log(a[0] + '[' + a[1] + ']' + a[2]) end",
         "0|-1|3|0|2|x[]z"},
        {"growing keeps the items",
         "var a: array of Integer; i: Integer; begin for i := 1 to 4 do begin SetLength(a, Length(a) + 1); "
         "a[High(a)] := i end; SetLength(a, 2); Log(Length(a)); Log(a[0] + a[1]) end",
         "2|3"},
        {"variables share the array until SetLength",
         "var a, b: array of Integer; begin SetLength(a, 2); b := a; b[0] := 7; Log(a[0]); SetLength(b, 3); "
         "b[0] := 1; Log(a[0]); Log(b[0]) end",
         "7|7|1"},
        {"nil and emptiness",
         "var a: array of Integer; begin Log(a = nil); SetLength(a, 1); Log(a = nil); a := nil; "
         "Log(Length(a)) end",
         "True|False|0"},
        {"an open array literal",
         "var a: array of string; begin a := ['x', 'y']; Log(Length(a)); Log(a[1]) end", "2|y"},
        {"two dimensions",
         "var m: array of array of Integer; begin SetLength(m, 2, 3); m[1][2] := 5; m[0, 1] := 4; "
         "Log(Length(m[1])); Log(m[1, 2] + m[0][1]) end",
         "3|9"},
        {"Copy of an array",
         "var a, b: array of Integer; begin a := [1, 2, 3, 4]; b := Copy(a, 1, 2); b[0] := 9; "
         "Log(Length(b)); "
         "Log(a[1]); Log(b[1]) end",
         "2|2|3"},
        {"a named type",
         "type TNomi = array of string; var n: TNomi; begin SetLength(n, 1); n[0] := 'ok'; Log(n[0]) end",
         "ok"},
        {"an array in a variant",
         "var v: Variant; a: array[0..1] of Integer; begin a[1] := 4; v := a; a[1] := 5; Log(v[1]); "
         "Log(VarType(v) = varArray + varInteger) end",
         "4|True"},
    });
}

// Somma gives 1 + 2 + 3 = 6 for a static array with bounds 1..3 and 10 + 20 = 30 for a literal, so
// one open-array parameter takes both. A named static type passed by value leaves the caller's
// t[1] at 1.
TEST(ScriptArrays, ParametersAndResults) {
    // An item passed as var is doubled in place, from 21 to 42, and Inc on the zeroed a[0] gives
    // 1. Parole('abcd') fills 'ab' and 'cd' through two Copy calls, and indexing the call's result
    // directly reads 'cd'.
    RunCases({
        {"an open array parameter takes any array",
         "function Somma(const v: array of Integer): Integer; var i: Integer; begin Result := 0; "
         "for i := Low(v) to High(v) do Result := Result + v[i] end;\n"
         "var s: array[1..3] of Integer; begin s[1] := 1; s[2] := 2; s[3] := 3; Log(Somma(s)); "
         "Log(Somma([10, 20])) end",
         "6|30"},
        {"a value parameter is a copy",
         "type TTre = array[1..3] of Integer;\nprocedure Cambia(t: TTre); begin t[1] := 99 end;\n"
         "var t: TTre; begin t[1] := 1; Cambia(t); Log(t[1]) end",
         "1"},
        {"a var parameter is the caller's array",
         "procedure Riempi(var a: array of string; n: Integer); var i: Integer; begin SetLength(a, n); "
         "for i := 0 to n - 1 do a[i] := IntToStr(i) end;\n"
         "var a: array of string; begin Riempi(a, 3); Log(Length(a)); Log(a[2]) end",
         "3|2"},
        {"an item as a var parameter",
         "procedure Raddoppia(var n: Integer); begin n := n * 2 end;\n"
         "var a: array[0..1] of Integer; begin a[1] := 21; Raddoppia(a[1]); Inc(a[0]); Log(a[1]); Log(a[0]) "
         "end",
         "42|1"},
        {"a function answers an array",
         "type TParole = array of string;\nfunction Parole(const s: string): TParole; begin "
         "SetLength(Result, 2); "
         "Result[0] := Copy(s, 1, 2); Result[1] := Copy(s, 3, 2) end;\n"
         "begin Log(Parole('abcd')[1]); Log(Length(Parole('xy'))) end",
         "cd|2"},
    });
}

// Failures at run time reach the script as class-library exceptions it can catch. An index out of
// range raises ERangeError with 'Range check error' for static and dynamic arrays alike. A
// negative length raises ERangeError, and a very large one raises EOutOfMemory.
TEST(ScriptArrays, FailuresAreTheScriptsOwn) {
    // SetLength(m, 2000, 2000) asks for 4,000,000 items and is refused as a whole: m keeps length
    // 0 rather than being left partly grown.
    RunCases({
        {"index beyond a static array",
         "var a: array[1..3] of Integer; begin try a[4] := 1 except on E: ERangeError do Log(E.Message) end "
         "end",
         "Range check error"},
        {"index beyond a dynamic array",
         "var a: array of Integer; begin SetLength(a, 2); try Log(a[2]) except on E: Exception do "
         "Log(E.ClassName + ' ' + E.Message) end end",
         "ERangeError Range check error"},
        {"negative length",
         "var a: array of Integer; begin try SetLength(a, -1) except on E: ERangeError do Log('refused') end "
         "end",
         "refused"},
        {"too long",
         "var a: array of Integer; begin try SetLength(a, 100000000) except on E: EOutOfMemory do "
         "Log('refused') end end",
         "refused"},
        {"too many items together",
         "var m: array of array of Integer; begin try SetLength(m, 2000, 2000) except on E: EOutOfMemory do "
         "Log(Length(m)) end end",
         "0"},
        {"a static array keeps its length",
         "var a: array[1..2] of Integer; begin try SetLength(a, 5) except on E: Exception do Log(E.Message) "
         "end end",
         "Static arrays cannot change their length"},
    });
    // Declarations refused before the script runs make RunScript throw TScriptError. The first has
    // its low bound above its high bound.
    EXPECT_THROW(RunScript("var a: array[3..1] of Integer; begin end"), TScriptError);
    // A 2000 by 2000 static matrix needs 4,000,000 items and is refused when declared. The same
    // count reached by nesting a 2000-item type in a 2000-item array is refused too.
    EXPECT_THROW(RunScript("var a: array[1..2000, 1..2000] of Integer; begin end"), TScriptError);
    EXPECT_THROW(RunScript("type T = array[1..2000] of Integer; var a: array[1..2000] of T; begin end"),
                 TScriptError);
    // A typed constant that lists three values for two slots.
    EXPECT_THROW(RunScript("const A: array[1..2] of Integer = (1, 2, 3); begin end"), TScriptError);
    try {
        RunScript("var a: array[1..2] of Integer;\nbegin\n a[0] := 1\nend");
        // Reached only if RunScript returns normally, which would mean the index was never
        // checked.
        ADD_FAILURE() << "no failure";
    } catch (const TScriptError& e) {
        EXPECT_EQ(e.Text(), "Range check error");
        EXPECT_EQ(e.Line(), 3);
    }
}

} // namespace
