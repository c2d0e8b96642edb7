// The language, table by table: each case is a script and the lines it logs.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Shows the program shapes the interpreter accepts: a bare block with or without a closing dot, a
// program header with uses, a unit whose function main is run, and loose statements with no begin
// at all. Identifiers match whatever their case.
TEST(ScriptLanguage, ProgramForms) {
    // Each case is a name, a source and the expected log, with the logged lines separated by |. An
    // empty expectation means nothing was logged, as for the empty program.
    RunCases({
        {"bare block", "begin Log('a') end", "a"},
        {"bare block with vars", "var x: Integer; begin x := 4; Log(x) end.", "4"},
        {"program", "program P; uses SysUtils; var s: string;\nbegin s := 'x'; Log(s + 'y'); end.", "xy"},
        {"unit main",
         "unit U;\ninterface\nimplementation\nfunction main: Variant;\nbegin Log('in main'); Result := 1; "
         "end;\nend.",
         "in main"},
        {"statements without begin", "Log('one'); Log('two');", "one|two"},
        {"names ignore case", "VAR Total: integer; BEGIN total := 2; LOG(TOTAL * 3) END", "6"},
        {"comments", "begin // line\n { brace } (* paren *) Log('c') { end } end", "c"},
        {"empty program", "begin end.", ""},
    });
}

// Hex literals take a $ prefix, so $FF logs 255. #65 and #$41 are character codes that can sit
// between quoted parts, so 'a'#65'b' gives aAb. A doubled quote inside a string stands for one
// quote.
TEST(ScriptLanguage, Literals) {
    // 0.1 + 0.2 logs 0.3 because floats print in a general form with a limited number of
    // significant digits, and 1E-6 falls into exponent form. An object variable that was never
    // assigned compares equal to nil.
    RunCases({
        {"integers and hex", "begin Log(42); Log($FF); Log(-7) end", "42|255|-7"},
        {"floats", "begin Log(1.5); Log(2E3); Log(0.1 + 0.2); Log(1E-6) end", "1.5|2000|0.3|1E-6"},
        {"strings", "begin Log('it''s'); Log('a'#65'b'); Log(#$41#66); Log('') end", "it's|aAb|AB|"},
        {"booleans and nil", "var o: TObject; begin Log(True); Log(not False); Log(o = nil) end",
         "True|True|True"},
    });
}

// div and mod truncate toward zero, so -7 div 2 is -3. The remainder takes the dividend's sign: -7
// mod 3 is -1 and 7 mod -3 is 1. shr works on 32 bits: -1 is $FFFFFFFF, and shifting it right by
// 28 leaves $F, logged as 15. Sums past 2147483647 widen instead of wrapping. A float stored in an
// Integer rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
TEST(ScriptLanguage, IntegerSemantics) {
    // Sized types wrap to their range. For Byte, 255 + 1 is 0, -1 is 255 and 300 is 44. ShortInt
    // 127 + 1 is -128, and SmallInt 65535 is -1. For Cardinal, 4294967295 + 1 is 0, and Half(-2)
    // halves 4294967294 to 2147483647. Currency keeps four decimals and halves to even, so 0.03125
    // gives 0.0312 while 0.09375 gives 0.0938. Boom is logged only for True and Boom, because
    // and/or stop as soon as the answer is known.
    RunCases({
        {"div and mod truncate toward zero",
         "begin Log(7 div 2); Log(-7 div 2); Log(-7 mod 3); Log(7 mod -3) end", "3|-3|-1|1"},
        {"slash gives a float", "begin Log(7 / 2); Log(6 / 3) end", "3.5|2"},
        {"past 32 bits an Int64, no wrap", "begin Log(2147483647 + 1); Log($7FFFFFFF * 2) end",
         "2147483648|4294967294"},
        {"bitwise",
         "begin Log(12 and 10); Log(12 or 3); Log(12 xor 10); Log(not 0); Log(1 shl 4); Log(-1 shr 28) end",
         "8|15|6|-1|16|15"},
        {"precedence", "begin Log(2 + 3 * 4); Log((2 + 3) * 4); Log(10 - 4 - 3); Log(-2 * 3) end",
         "14|20|3|-6"},
        {"integer variable rounds half to even",
         "var i: Integer; begin i := 2.5; Log(i); i := 3.5; Log(i) end", "2|4"},
        {"float variable", "var d: Double; begin d := 3; Log(d / 2) end", "1.5"},
        {"Cardinal and LongWord hold 0..4294967295",
         "function Half(C: Cardinal): Cardinal; begin Result := C div 2 end;\n"
         "var C: Cardinal; L: LongWord; begin C := 4294967295; Log(C); Log(C > 2147483647); C := C + 1; "
         "Log(C); C := C - 1; Log(C); L := -2; Log(L); Log(Half(-2)) end",
         "4294967295|True|0|4294967295|4294967294|2147483647"},
        {"Byte, Word, ShortInt and SmallInt keep to their range",
         "procedure Bump(var W: Word); begin W := W + 1 end;\n"
         "var B: Byte; W: Word; S: ShortInt; M: SmallInt; I: Integer; a: array[0..1] of Byte; "
         "begin B := 255; B := B + 1; Log(B); B := -1; Log(B); W := 1; for I := 1 to 10 do W := W * 31 + I; "
         "Log(W); S := 127; S := S + 1; Log(S); M := 32767; Inc(M); Log(M); M := 65535; Log(M); "
         "a[1] := 300; Log(a[1]); W := 65535; Bump(W); Log(W) end",
         "0|255|35686|-128|-32768|-1|44|0"},
        {"a Currency variable keeps four decimals, halves to even",
         "var Cur: Currency; begin Cur := 1.23456; Log(Cur); Cur := Cur / 3; Log(Cur); Cur := 0.03125; "
         "Log(Cur); Cur := 0.09375; Log(Cur); Cur := -2.71828; Log(Cur) end",
         "1.2346|0.4115|0.0312|0.0938|-2.7183"},
        {"numeric text with a number", "begin Log('2' + 3); Log('2' * '3') end", "5|6"},
        {"comparisons", "begin Log(1 < 2); Log(2 <= 2); Log(3 <> 3); Log(1.5 > 1); Log('b' > 'a') end",
         "True|True|False|True|True"},
        {"boolean logic short-circuits",
         "function Boom: Boolean; begin Log('evaluated'); Result := True end;\n"
         "begin Log(False and Boom); Log(True or Boom); Log(True and Boom) end",
         "False|True|evaluated|True"},
    });
}

// Text indexes and Copy positions start at 1. Copy clamps a start below 1 and a count past the
// end, and gives empty text for a start past the end. Characters are single bytes, so #200#201 has
// length 2 and comparisons go byte by byte. That puts #200 above 'z' and 'B' below 'a'.
TEST(ScriptLanguage, StringSemantics) {
    // In an append, each operand is read when it is reached. With s = 'ab', s + Doubled + s gives
    // 'ab-abab', because Doubled doubles s before the second s is read. In s + Grow + Grow, the
    // assignment overwrites what Grow did to s, leaving 'a!!'. A failing append keeps the old
    // value, so s stays 'a' after 1 div 0. '1' + 2 is a numeric sum, 3, and the later appends add
    // text to it.
    RunCases({
        {"Copy is 1-based and forgiving",
         "begin Log(Copy('Hello', 2, 3)); Log(Copy('Hello', 0, 2)); Log(Copy('Hello', 4, 99)); "
         "Log(Copy('Hi', 5, 1)) "
         "end",
         "ell|He|lo|"},
        {"Pos and Length",
         "begin Log(Pos('l', 'Hello')); Log(Pos('z', 'Hello')); Log(Length('Hello')); Log(Length('')) end",
         "3|0|5|0"},
        {"indexing a text", "var s: string; begin s := 'abc'; Log(s[2]); s[2] := 'X'; Log(s) end", "b|aXc"},
        {"8-bit text",
         "begin Log(Length(#200#201)); Log(Ord(#233)); Log(UpperCase('\xE9"
         "a')) end",
         "2|233|\xE9"
         "A"},
        {"byte-wise comparison", "begin Log(#200 > 'z'); Log('ab' < 'abc'); Log('B' < 'a') end",
         "True|True|True"},
        {"Trim and case",
         "begin Log('[' + Trim('  x y '#9) + ']'); Log(LowerCase('AbC')); Log(UpperCase('AbC')) end",
         "[x y]|abc|ABC"},
        {"conversions",
         "begin Log(IntToStr(-12) + '!'); Log(StrToInt(' 42') + 1); Log(StrToIntDef('x', 7)); "
         "Log(StrToInt('$10')); Log(FloatToStr(2.50)) end",
         "-12!|43|7|16|2.5"},
        {"FormatFloat",
         "begin Log(FormatFloat('000', 4)); Log(FormatFloat('000', -1)); Log(FormatFloat('0.00', 3.14159)); "
         "Log(FormatFloat('#,##0.00', 1234567.891)); Log(FormatFloat('000', 1234)) end",
         "004|-001|3.14|1.234.567.89|1234"},
        {"Format",
         "begin Log(Format('%d-%s-%.2f', [7, 'x', 2.5])); Log(Format('%5d|%-3s|', [42, 'a'])); "
         "Log(Format('%x %%', [255])) end",
         "7-x-2.50|   42|a  ||FF %"},
        {"FormatDateTime", "begin Log(FormatDateTime('yyyy-mm-dd hh:nn:ss', 45000.5)) end",
         "2023-03-15 12:00:00"},
        {"Chr Ord Inc Dec",
         "var i: Integer; begin i := 5; Inc(i); Inc(i, 10); Dec(i, 2); Log(i); Log(Chr(65) + Chr(Ord('b'))) "
         "end",
         "14|Ab"},
        {"ShowMessage shows nothing", "begin ShowMessage('hello'); Log('after') end", "after"},
        {"appends read the text as the statement found it",
         "var s: string; v: Variant; begin s := 'ab'; s := s + s + s[1]; Log(s); s := s + '' + #0; "
         "Log(Length(s)); v := 'x'; try v := v + 'y' + 1 except on E: Exception do Log(E.ClassName) end; "
         "Log(v) end",
         "ababa|6|EVariantError|x"},
        {"appends whose operands change the text",
         "var s: string;\nfunction Grow: string; begin s := s + 'q'; Result := '!' end;\n"
         "function Reset: string; begin s := 'zz'; Result := 'y' end;\n"
         "procedure Twice(var t: string); begin t := t + t end;\n"
         "function Doubled: string; begin Twice(s); Result := '-' end;\n"
         "begin s := 'a'; s := s + Grow + Grow; Log(s); s := 'a'; s := s + Reset; Log(s); "
         "s := 'ab'; s := s + Doubled + s; Log(s); s := 'a'; Twice(s); Log(s) end",
         "a!!|ay|ab-abab|aa"},
        {"an append that fails leaves the text as it was",
         "var s: string; i: Integer; begin s := 'a'; try s := s + 'b' + IntToStr(1 div 0) except Log(s) end; "
         "s := '1'; s := s + 2; Log(s); for i := 1 to 3 do s := s + IntToStr(i); Log(s) end",
         "a|3|3123"},
    });
}

// The case table runs i from 0 to 6. 0 and 6 fall to else, 2 and 3 share a label list, and 4..5 is
// a range, which gives the seven logged words in order. A for loop whose start is above its end
// runs no iteration.
TEST(ScriptLanguage, Statements) {
    // Break and Continue act on the innermost loop of any kind. In the for case, even numbers are
    // skipped before the i > 7 test, so 9 breaks and 7 is the last value logged. Set constructors
    // mix single values and ranges, and in tests membership in them.
    RunCases({
        {"if else chain",
         "var i: Integer; begin for i := 1 to 3 do if i = 1 then Log('one') else if i = 2 then Log('two') "
         "else Log('many') end",
         "one|two|many"},
        {"while", "var i: Integer; begin i := 0; while i < 3 do begin Log(i); i := i + 1 end end", "0|1|2"},
        {"repeat", "var i: Integer; begin i := 5; repeat Log(i); i := i - 2 until i < 0 end", "5|3|1"},
        {"for to and downto",
         "var i: Integer; begin for i := 1 to 3 do Log(i); for i := 2 downto 1 do Log(i) end", "1|2|3|2|1"},
        {"for with an empty range", "var i: Integer; begin for i := 3 to 1 do Log(i); Log('done') end",
         "done"},
        {"break and continue",
         "var i: Integer; begin for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; "
         "Log(i) end "
         "end",
         "1|3|5|7"},
        {"break in while and repeat",
         "var i: Integer; begin i := 0; while True do begin i := i + 1; if i = 3 then Break end; Log(i);\n"
         "repeat i := i + 1; if i = 5 then Break until False; Log(i) end",
         "3|5"},
        {"case on integers with ranges and else",
         "var i: Integer; begin for i := 0 to 6 do case i of 1: Log('one'); 2, 3: Log('two-three'); 4..5: "
         "Log('four-five') "
         "else Log('other') end end",
         "other|one|two-three|two-three|four-five|four-five|other"},
        {"case on text",
         "var s: string; begin s := 'B'; case s of 'A': Log('a'); 'B', 'C': Log('b or c'); end end",
         "b or c"},
        {"case without a match", "begin case 9 of 1: Log('one') end; Log('after') end", "after"},
        {"in with sets",
         "var c: string; begin c := 'k'; Log(c in ['a'..'z']); Log(5 in [1, 3..4, 9]); Log(4 in [1, 3..4]) "
         "end",
         "True|False|True"},
        {"constants", "const Base = 10; Name: string = 'x'; begin Log(Base * 2); Log(Name) end", "20|x"},
        {"initialised variable", "var n: Integer = 3; begin Log(n) end", "3"},
    });
}

// A routine sets its result through Result or through its own name. Exit with a value sets the
// result and leaves. A bare exit keeps the Result already assigned, so Sign(0) returns 'zero'.
TEST(ScriptLanguage, RoutinesAndParameters) {
    // Var parameters bind to the caller's variable even when passed on again, so Add2 adds 2 to v.
    // Value parameters are copies, and locals restart at zero on every call. A nested procedure
    // changes the enclosing routine's local acc, giving 4 + 4 = 8.
    RunCases({
        {"function with Result",
         "function Twice(x: Integer): Integer; begin Result := x * 2 end; begin Log(Twice(21)) end", "42"},
        {"function name as result", "function F: string; begin F := 'named' end; begin Log(F) end", "named"},
        {"var parameters",
         "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t end;\n"
         "var x, y: Integer; begin x := 1; y := 2; Swap(x, y); Log(x); Log(y) end",
         "2|1"},
        {"var parameter through two calls",
         "procedure Add1(var n: Integer); begin n := n + 1 end;\n"
         "procedure Add2(var n: Integer); begin Add1(n); Add1(n) end;\n"
         "var v: Integer; begin v := 5; Add2(v); Log(v) end",
         "7"},
        {"nested function reaches outer locals",
         "function Outer(n: Integer): Integer;\n  var acc: Integer;\n  procedure AddTo(k: Integer); begin "
         "acc := acc + k end;\n"
         "begin acc := 0; AddTo(n); AddTo(n); Result := acc end;\nbegin Log(Outer(4)) end",
         "8"},
        {"recursion",
         "function Fact(n: Integer): Integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - "
         "1) end;\n"
         "begin Log(Fact(10)) end",
         "3628800"},
        {"exit leaves the routine",
         "function Sign(n: Integer): string; begin Result := 'zero'; if n = 0 then exit; if n > 0 then "
         "Exit('plus'); "
         "Result := 'minus' end;\nbegin Log(Sign(0)); Log(Sign(3)); Log(Sign(-3)) end",
         "zero|plus|minus"},
        {"exit in the program", "begin Log('a'); exit; Log('b') end", "a"},
        {"value parameters are copies",
         "procedure Change(s: string); begin s := 'changed' end; var t: string; begin t := 'kept'; "
         "Change(t); Log(t) end",
         "kept"},
        {"locals start fresh", "procedure P; var n: Integer; begin n := n + 1; Log(n) end; begin P; P end",
         "1|1"},
        {"globals seen by routines",
         "var g: Integer; procedure Bump; begin g := g + 5 end; begin Bump; Bump; Log(g) end", "10"},
    });
}

// A raise skips the rest of the try block. An except block picks the first on clause whose class
// matches and falls to else when none does. With no match and no else, the exception goes on to
// the outer handler.
TEST(ScriptLanguage, Exceptions) {
    // finally blocks run on exceptions, on exit and on break: when i = 2 breaks the loop, f2 is
    // still logged before leaving. A bare raise inside a handler re-raises the same exception, so
    // the outer handler sees the message 'inner'. Interpreter errors, such as an undeclared name,
    // arrive as catchable exceptions.
    RunCases({
        {"except catches and goes on",
         "begin try Log('a'); raise Exception.Create('boom'); Log('b') except Log('caught') "
         "end; Log('c') end",
         "a|caught|c"},
        {"on E: class with message",
         "begin try raise Exception.Create('bad') except on E: Exception do Log(E.ClassName + ': ' + "
         "E.Message) end end",
         "Exception: bad"},
        {"handler chosen by class",
         "begin try StrToInt('x') except on E: EDivByZero do Log('div'); on E: EConvertError do "
         "Log(E.Message) end end",
         "'x' is not a valid integer value"},
        {"division by zero",
         "var z: Integer; begin try Log(1 div z) except on E: EDivByZero do Log(E.Message) end end",
         "Division by zero"},
        {"finally runs on error and normally",
         "begin try try raise Exception.Create('x') finally Log('cleanup') end except Log('outer') end;\n"
         "try Log('body') finally Log('fin') end end",
         "cleanup|outer|body|fin"},
        {"finally runs on exit and break",
         "procedure P; begin try exit finally Log('exit-fin') end end;\nvar i: Integer; begin P;\n"
         "for i := 1 to 3 do try if i = 2 then break; Log(i) finally Log('f' + IntToStr(i)) end end",
         "exit-fin|1|f1|f2"},
        {"re-raise",
         "begin try try raise Exception.Create('inner') except Log('first'); raise end except on E: "
         "Exception do "
         "Log('second ' + E.Message) end end",
         "first|second inner"},
        {"unmatched handler lets it through",
         "begin try try raise Exception.Create('m') except on E: EConvertError do Log('no') end except "
         "Log('outer') end end",
         "outer"},
        {"except else",
         "begin try raise Exception.Create('m') except on E: EConvertError do Log('no') else Log('else') end "
         "end",
         "else"},
        {"errors of the interpreter are catchable",
         "begin try Log(Nope) except on E: Exception do Log(E.Message) end end",
         "Undeclared identifier: 'Nope'"},
        {"is and as",
         "var e: TObject; begin e := EConvertError.Create('m'); Log(e is Exception); Log(e is EDivByZero); "
         "Log((e as Exception).Message) end",
         "True|False|m"},
    });
}

// One error case: a label for the failure trace, the script source, the expected error text
// without its position, and the 1-based line the error is reported on.
struct TErrorCase {
    const char* Name;
    const char* Source;
    // The bare message; the full message is built as 'Line N: ' followed by this text.
    const char* Text;
    // Counted by newlines in Source, so an error at end of file falls on the last line, which may
    // be empty.
    int Line;
};

TEST(ScriptLanguage, ErrorsCarryMessageAndLine) {
    // Conversion failures name the variant types involved. 'a' + 1 tries a Double because + with a
    // number reads the text as a number, the same rule that makes '2' + 3 give 5.
    const TErrorCase cases[] = {
        {"unknown name", "begin\n  Log(1);\n  Frobnicate(2)\nend", "Undeclared identifier: 'Frobnicate'", 3},
        {"syntax", "begin\n  if 1 = 1 Log(1)\nend", "'THEN' expected but identifier 'Log' found", 2},
        {"missing end", "begin\n Log(1);\n", "'END' expected but end of file found", 3},
        {"unterminated string", "begin\n Log('abc\nend", "Unterminated string", 2},
        {"bad conversion", "var i: Integer;\nbegin\n i := 'abc'\nend",
         "Could not convert variant of type (String) into type (Integer)", 3},
        {"text plus number", "begin\n Log('a' + 1)\nend",
         "Could not convert variant of type (String) into type (Double)", 2},
        {"uncaught raise", "begin\n\n raise Exception.Create('custom failure')\nend", "custom failure", 3},
        {"error inside a routine", "procedure P;\nbegin\n  Log(1 div 0)\nend;\nbegin\n P\nend",
         "Division by zero", 3},
        {"too many arguments to a routine", "procedure P(a: Integer); begin end;\nbegin\n P(1, 2)\nend",
         "Too many actual parameters", 3},
        {"not enough arguments to a function", "begin\n Log(Copy('a'))\nend", "Not enough parameters", 2},
        {"var argument needs a variable", "procedure P(var a: Integer); begin end;\nbegin P(3) end",
         "Types of actual and formal var parameters must be identical", 2},
        {"assigning a constant", "const C = 1;\nbegin\n C := 2\nend", "Left side cannot be assigned to", 3},
        {"break outside a loop", "begin\n break\nend", "break outside a loop", 2},
        {"unknown type", "var x: Strng;\nbegin end", "Undeclared identifier: 'Strng'", 1},
        {"unit without main", "unit U;\nprocedure Other; begin end;\nend.", "Function 'main' not found", 3},
        {"text index out of range", "var s: string;\nbegin s := 'ab';\n Log(s[3]) end", "Range check error",
         3},
        {"nil object", "var o: TObject;\nbegin\n Log(o.Name) end", "Nil object: cannot use 'Name'", 3},
        {"illegal character", "begin\n Log(1) ? \nend", "Illegal character in input file: '?'", 2},
        {"assigning a context name", "begin\n PageIndex := 3\nend", "Cannot assign to 'PageIndex'", 2},
    };
    // Cases run one after another, and SCOPED_TRACE adds the case name to any failure raised
    // inside the loop body.
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            RunScript(c.Source);
            // Reached only when the script ran to its end without an error, which is recorded as a
            // failure while the loop goes on with the next case.
            ADD_FAILURE() << "no error";
        } catch (const TScriptError& e) {
            // Text, Line and Message must agree: Message is the text prefixed with 'Line N: '. Any
            // exception type other than TScriptError escapes this catch and fails the whole test.
            EXPECT_EQ(e.Text(), c.Text);
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_EQ(e.Message(), "Line " + std::to_string(c.Line) + ": " + c.Text);
        }
    }
}

TEST(ScriptLanguage, UnitMainAnswersItsResult) {
    // A unit's main function is run and its return value comes back as the run's Result, here 6 *
    // 7 read as the integer 42.
    TRunResult r = RunScript("unit U; function main: Integer; begin Result := 6 * 7 end; end.");
    EXPECT_EQ(r.Result.AsInteger(), 42);
}

// type sections may come before, between or after const and var sections, and inside routines. A
// constant declared earlier can size an array in a type, so N fixes High(a) at 3.
TEST(ScriptLanguage, TypeSectionsStandWhereverDeclarationsDo) {
    // c[4][1] and c[4, 1] reach the same item. The last case declares a constant named type and
    // reads it back, so the word stays usable as an identifier.
    RunCases({
        {"after const", "const N = 3; type TA = array[1..N] of Integer; var a: TA; begin Log(High(a)) end", "3"},
        {"after var, then var again",
         "var x: Integer; type TB = array of string; var b: TB; begin SetLength(b, 2); b[1] := 'q'; Log(b[1]) end", "q"},
        {"several sections",
         "type TA = array[0..1] of Integer; const M = 4; type TC = array[1..M] of TA; var c: TC;\n"
         "begin c[4][1] := 9; Log(c[4, 1]); Log(High(c)) end",
         "9|4"},
        {"inside a routine",
         "procedure P; var i: Integer; type TL = array[1..2] of string; var l: TL; begin l[2] := 'in'; Log(l[2]) end;\n"
         "begin P end",
         "in"},
        {"a constant named type is still a constant", "const type = 5; begin Log(type) end", "5"},
    });
}

// Arrays may use a character range as their index type. Low and High give characters, Length
// counts the range ('a'..'e' is 5), and a Char loop variable walks it in either direction.
TEST(ScriptLanguage, ArraysIndexedByCharacters) {
    // An index outside the range raises ERangeError with 'Range check error'. In two dimensions,
    // g['b', 2] and g['b'][2] name the same item, and High of one row gives the second range's
    // upper bound.
    RunCases({
        {"items by character",
         "var a: array['a'..'e'] of Integer; begin a['b'] := 2; a['e'] := 5; Log(a['b'] + a['e']); Log(Low(a)); "
         "Log(High(a)); Log(Length(a)) end",
         "7|a|e|5"},
        {"a loop over the characters",
         "var a: array['x'..'z'] of string; c: Char; s: string; begin for c := Low(a) to High(a) do a[c] := UpperCase(c); "
         "for c := 'z' downto 'x' do s := s + a[c]; Log(s) end",
         "ZYX"},
        {"out of range", "var a: array['a'..'c'] of Integer; begin try a['d'] := 1 except on E: ERangeError do Log(E.Message) end end",
         "Range check error"},
        {"two dimensions", "var g: array['a'..'b', 1..2] of Integer; begin g['b', 2] := 4; Log(g['b'][2]); Log(High(g['a'])) end",
         "4|2"},
    });
}

} // namespace
