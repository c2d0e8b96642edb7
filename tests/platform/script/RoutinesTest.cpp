// The class library's routines a template script reaches, each case worked
// out from the class library's documented behaviour: its rounding (halves to
// even), its exceptions and their messages, and the Italian format settings
// with "." as the decimal separator.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace scripttest;

// One routine check: a script expression and the text Log writes for it.
struct TValueCase {
    const char* Expression; // logged as Log(<expression>)
    const char* Expected;
};

// Each expression runs as its own one-line script. A core::Exception it raises becomes a failure
// naming the message, and the loop moves on to the next case.
void ExpectValues(const std::vector<TValueCase>& cases) {
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        try {
            EXPECT_EQ(LogOf(std::string("begin Log(") + c.Expression + ") end"), c.Expected);
        } catch (const core::Exception& e) {
            ADD_FAILURE() << "raised: " << e.Message();
        }
    }
}

// Each expression must raise: the class and message it raises, as a script's
// handler sees them.
void ExpectFailures(const std::vector<TValueCase>& cases) {
    // The handler logs 'Class: Message', so Expected holds both parts. A script that does not
    // raise logs the value instead, and the comparison fails.
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(LogOf(std::string("begin try Log(") + c.Expression +
                        ") except on E: Exception do Log(E.ClassName + ': ' + E.Message) end end"),
                  c.Expected);
    }
}

// StringReplace changes only the first match unless rfReplaceAll is given. It does not rescan
// inserted text, so replacing a with aa in 'aaa' gives six a's, and an empty pattern leaves the
// text alone. The case routines and SameText leave the bytes above 127 used here unchanged.
// StringOfChar with a zero or negative count gives empty text.
TEST(ScriptRoutines, Strings) {
    ExpectValues({
        {"Copy('Hello', 2, 3)", "ell"},
        {"Copy('Hello', 0, 2) + '|' + Copy('Hello', 4, 99) + '|' + Copy('Hi', 3, 1)", "He|lo|"},
        {"Pos('lo', 'Hello')", "4"},
        {"Pos('', 'Hello')", "0"},
        {"Length('Hello')", "5"},
        {"StringReplace('a-b-c', '-', '+', [])", "a+b-c"},
        {"StringReplace('a-b-c', '-', '+', [rfReplaceAll])", "a+b+c"},
        {"StringReplace('Abc abc', 'ABC', 'x', [rfReplaceAll, rfIgnoreCase])", "x x"},
        {"StringReplace('Abc abc', 'abc', 'x', [rfReplaceAll])", "Abc x"},
        {"StringReplace('aaa', 'a', 'aa', [rfReplaceAll])", "aaaaaa"},
        {"StringReplace('abc', '', 'x', [rfReplaceAll])", "abc"},
        {"UpperCase('\xE0"
         "bc') + LowerCase('ABC\xC0')",
         "\xE0"
         "BCabc\xC0"},
        {"'[' + Trim('  a b '#9) + '][' + TrimLeft('  a ') + '][' + TrimRight('  a ') + ']'",
         "[a b][a ][  a]"},
        {"QuotedStr('it''s')", "'it''s'"},
        {"QuotedStr('')", "''"},
        {"SameText('Fattura', 'FATTURA')", "True"},
        {"SameText('\xE0', '\xC0')", "False"},
        {"CompareText('abc', 'ABD') < 0", "True"},
        {"CompareText('ab', 'AB')", "0"},
        {"CompareText('abc', 'ab') > 0", "True"},
        {"CompareStr('a', 'B') > 0", "True"},
        {"CompareStr('ab', 'ab')", "0"},
        {"StringOfChar('*', 3) + '|' + StringOfChar('x', 0) + '|' + StringOfChar('x', -2)", "***||"},
        {"Format('%d-%s-%.2f', [7, 'x', 2.5])", "7-x-2.50"},
        {"Format('%5.1f|%-4s|%3d', [3.14159, 'ab', 7])", "  3.1|ab  |  7"},
        {"Format('%.2n', [1234567.891])", "1.234.567.89"},
        {"Format('%m', [1234.5])", "\x80 1.234.50"},
        {"Format('%m', [-1234.5])", "-\x80 1.234.50"},
        {"Format('%.3d|%x|%%', [7, 255])", "007|FF|%"},
        {"Chr(65) + Chr(Ord('b'))", "Ab"},
        {"Ord(#233)", "233"},
        {"Ord(True)", "1"},
    });
    // Delete counts from 1, so Delete('Hello', 2, 3) leaves 'Ho'. An index of 0 or past the end
    // changes nothing, and a count past the end cuts to the end.
    EXPECT_EQ(
        LogOf("var s: string; begin s := 'Hello'; Delete(s, 2, 3); Log(s); s := 'Hello'; Delete(s, 0, 2); "
              "Log(s); Delete(s, 4, 99); Log(s); Delete(s, 9, 1); Log(s) end"),
        "Ho|Hello|Hel|Hel");
    // Insert at a position past the end appends and at 0 prepends, turning 'Hello' into 'Hello!'
    // and then '>Hello!'.
    EXPECT_EQ(
        LogOf("var s: string; begin s := 'Helo'; Insert('l', s, 3); Log(s); Insert('!', s, 99); Log(s); "
              "Insert('>', s, 0); Log(s) end"),
        "Hello|Hello!|>Hello!");
    // Format raises EConvertError quoting the whole format, both for a wrong argument type and for
    // too few arguments.
    ExpectFailures({
        {"Format('%d', ['x'])", "EConvertError: Format '%d' invalid or incompatible with argument"},
        {"Format('%s %s', ['x'])", "EConvertError: Format '%s %s' invalid or incompatible with argument"},
    });
}

TEST(ScriptRoutines, Numbers) {
    ExpectValues({
        {"IntToStr(-5)", "-5"},
        {"IntToHex(255, 4)", "00FF"},
        {"IntToHex(-1, 2)", "FFFFFFFF"},
        {"IntToHex(48879, 1)", "BEEF"},
        {"StrToInt(' 12') + 1", "13"},
        {"StrToInt('-$10')", "-16"},
        {"StrToIntDef('x', -1)", "-1"},
        {"StrToIntDef('42', -1)", "42"},
        {"FloatToStr(1.5)", "1.5"},
        {"FloatToStr(1 / 3)", "0.333333333333333"},
        {"FloatToStr(1E20)", "1E20"},
        {"FloatToStr(-0.000001)", "-1E-6"},
        {"StrToFloat(' 1.5E2 ') + 1", "151"},
        {"StrToFloatDef('1,5', 2.5)", "2.5"},
        {"FormatFloat('#,##0.00', 1234.5)", "1.234.50"},
        {"FormatFloat('#,##0', -1234567)", "-1.234.567"},
        {"FormatFloat('0.00', 1.125) + ' ' + FormatFloat('0', 2.5)",
         "1.13 3"}, // halves away from zero, unlike Round
        {"FormatFloat('000', 7)", "007"},
        {"Abs(-3)", "3"},
        {"Abs(-2.5)", "2.5"},
        {"Int(2.7) + Int(-2.7)", "0"},
        {"Int(-2.7)", "-2"},
        {"Frac(2.75)", "0.75"},
        {"Frac(-2.75)", "-0.75"},
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(-2.5)", "-2"},
        {"Round(0.5)", "0"},
        {"Round(1.5)", "2"},
        {"Round(2.6)", "3"},
        {"Round(-2.6)", "-3"},
        {"Round(5000000000.5)", "5000000000"},
        {"IntToStr(Round(-5000000000.5)) + ' ' + IntToStr(2.5)", "-5000000000 2"},
        {"Trunc(2.7)", "2"},
        {"Trunc(-2.7)", "-2"},
        {"Trunc(-9223372036854775808.0)", "-9223372036854775808"},
        {"Max(3, 7)", "7"},
        {"Max(1, 2.5)", "2.5"},
        {"Min(2.5, 1)", "1"},
        {"Min(-4, -3)", "-4"},
        {"Sqrt(16)", "4"},
        {"Sqrt(2)", "1.4142135623731"},
        {"Power(2, 10)", "1024"},
        {"Power(-2, 3)", "-8"},
        {"Power(4, 0.5)", "2"},
        {"Power(0, 0)", "1"},
    });
    // Conversion messages quote the input, and '99999999999' fails because it is past the 32-bit
    // range. Float faults split into EInvalidOp for Sqrt(-1) or a fractional power of a negative
    // number, and EZeroDivide for / by zero or 0 to a negative power. Integer div by zero is
    // EDivByZero.
    ExpectFailures({
        {"StrToInt('abc')", "EConvertError: 'abc' is not a valid integer value"},
        {"StrToInt('1.5')", "EConvertError: '1.5' is not a valid integer value"},
        {"StrToInt('')", "EConvertError: '' is not a valid integer value"},
        {"StrToInt('99999999999')", "EConvertError: '99999999999' is not a valid integer value"},
        {"StrToFloat('1,5')", "EConvertError: '1,5' is not a valid floating point value"},
        {"StrToFloat('abc')", "EConvertError: 'abc' is not a valid floating point value"},
        {"Sqrt(-1)", "EInvalidOp: Invalid floating point operation"},
        {"Power(-8, 1 / 3)", "EInvalidOp: Invalid floating point operation"},
        {"Power(0, -1)", "EZeroDivide: Floating point division by zero"},
        {"1 / 0", "EZeroDivide: Floating point division by zero"},
        {"1 div 0", "EDivByZero: Division by zero"},
    });
}

// Dates count days from 30 December 1899 as day 0, and the time is the fraction: 5 March 2024 is
// day 45356 and 0.75 is 18:00. Date text is dd/mm/yyyy, and a value with no fraction shows no
// time. DayOfWeek gives 1 for 3 March 2024 and 3 for the 5th, two days later.
TEST(ScriptRoutines, Dates) {
    ExpectValues({
        {"EncodeDate(1899, 12, 30)", "30/12/1899"},
        {"Trunc(EncodeDate(2024, 3, 5))", "45356"},
        {"DateToStr(EncodeDate(2024, 3, 5))", "05/03/2024"},
        {"TimeToStr(0.75)", "18:00:00"},
        {"TimeToStr(EncodeDate(2024, 3, 5) + 0.5 + 1 / 86400)", "12:00:01"},
        {"DateTimeToStr(EncodeDate(2024, 3, 5) + 0.75)", "05/03/2024 18:00:00"},
        {"DateTimeToStr(EncodeDate(2024, 3, 5))", "05/03/2024"},
        {"FormatDateTime('yyyy-mm-dd', StrToDate('5/3/2024'))", "2024-03-05"},
        {"FormatDateTime('yyyy-mm-dd', StrToDate(' 05/03/24 '))", "2024-03-05"},
        {"FormatDateTime('dd/mm/yyyy hh:nn:ss', StrToDateTime('05/03/2024 14:30'))", "05/03/2024 14:30:00"},
        {"FormatDateTime('hh:nn:ss.zzz', StrToDateTime('2:30:15.250 PM'))", "14:30:15.250"},
        {"FormatDateTime('dddd d mmmm yyyy', EncodeDate(2024, 3, 5))", "marted\xEC 5 marzo 2024"},
        {"FormatDateTime('ddd dd mmm yy', EncodeDate(2024, 12, 1))", "dom 01 dic 24"},
        {"FormatDateTime('ddddd', EncodeDate(2024, 3, 5))", "05/03/2024"},
        {"FormatDateTime('c', EncodeDate(2024, 3, 5) + 0.25)", "05/03/2024 06:00:00"},
        {"FormatDateTime('h:nn am/pm', 0.75)", "6:00 pm"},
        {"FormatDateTime('hh:mm', 0.75 + 5 / 1440)", "18:05"},
        {"FormatDateTime('\"Data:\" dd/mm', EncodeDate(2024, 3, 5))", "Data: 05/03"},
        {"DateToStr(IncDay(EncodeDate(2024, 2, 28), 2))", "01/03/2024"},
        {"DateToStr(IncDay(EncodeDate(2024, 12, 31)))", "01/01/2025"},
        {"DateToStr(IncDay(EncodeDate(2024, 3, 1), -1))", "29/02/2024"},
        {"DayOfWeek(EncodeDate(2024, 3, 5))", "3"},
        {"DayOfWeek(EncodeDate(2024, 3, 3))", "1"},
        {"Date <= Now", "True"},
        {"(Time >= 0) and (Time < 1)", "True"},
        {"Frac(Date)", "0"},
    });
    // DecodeDate ignores the time fraction, so a value 0.9 of a day past 31 December still decodes
    // to that day.
    EXPECT_EQ(LogOf("var y, m, d: Integer; begin DecodeDate(EncodeDate(2024, 12, 31) + 0.9, y, m, d); "
                    "Log(IntToStr(d) + '/' + IntToStr(m) + '/' + IntToStr(y)) end"),
              "31/12/2024");
    // EncodeDate rejects a day or month that does not exist. StrToDate reads day/month/year with
    // one- or two-digit parts and accepts a two-digit year, but refuses year-first order or an
    // added time.
    ExpectFailures({
        {"EncodeDate(2024, 2, 30)", "EConvertError: Invalid argument to date encode"},
        {"EncodeDate(2023, 13, 1)", "EConvertError: Invalid argument to date encode"},
        {"StrToDate('31/02/2024')", "EConvertError: '31/02/2024' is not a valid date"},
        {"StrToDate('2024-03-05')", "EConvertError: '2024-03-05' is not a valid date"},
        {"StrToDate('05/03/2024 10:00')", "EConvertError: '05/03/2024 10:00' is not a valid date"},
        {"StrToDateTime('domani')", "EConvertError: 'domani' is not a valid date and time"},
        {"StrToDateTime('05/03/2024 25:00')",
         "EConvertError: '05/03/2024 25:00' is not a valid date and time"},
    });
}

// Each doubled backslash in the C++ literals is one backslash in the script. ExtractFileName also
// cuts after a drive colon, so 'C:a.pdf' gives 'a.pdf'. The extension comes from the last dot of
// the final name only, so the dot in v1.0 does not count and ChangeFileExt appends instead.
TEST(ScriptRoutines, FileNames) {
    ExpectValues({
        {"ExtractFileName('C:\\out\\a.pdf')", "a.pdf"},
        {"ExtractFileName('C:a.pdf') + '|' + ExtractFileName('a.pdf')", "a.pdf|a.pdf"},
        {"ExtractFilePath('C:\\out\\a.pdf')", "C:\\out\\"},
        {"ExtractFilePath('a.pdf')", ""},
        {"ExtractFileExt('C:\\out\\a.tar.gz')", ".gz"},
        {"ExtractFileExt('C:\\a.b\\c')", ""},
        {"ChangeFileExt('C:\\out\\a.pdf', '.txt')", "C:\\out\\a.txt"},
        {"ChangeFileExt('C:\\v1.0\\a', '.txt')", "C:\\v1.0\\a.txt"},
        {"ChangeFileExt('a.pdf', '')", "a"},
        {"IncludeTrailingPathDelimiter('C:\\out')", "C:\\out\\"},
        {"IncludeTrailingPathDelimiter('C:\\out\\')", "C:\\out\\"},
    });
}

// Null and Unassigned differ. VarToStr(Null) is empty text, VarIsNull holds only for Null, and
// VarIsEmpty holds only for Unassigned, not for empty text. VarType answers 3, 5 and 11 for an
// integer, a float and a boolean, 1 for Null and 0 for Unassigned.
TEST(ScriptRoutines, Variants) {
    ExpectValues({
        {"'[' + VarToStr(Null) + ']'", "[]"},
        {"VarToStr(2.5) + VarToStr(True)", "2.5True"},
        {"VarIsNull(Null)", "True"},
        {"VarIsNull(Unassigned)", "False"},
        {"VarIsEmpty(Unassigned)", "True"},
        {"VarIsEmpty('')", "False"},
        {"VarType('x') = varString", "True"},
        {"IntToStr(VarType(1)) + ',' + IntToStr(VarType(1.5)) + ',' + IntToStr(VarType(True))", "3,5,11"},
        {"IntToStr(VarType(Null)) + ',' + IntToStr(VarType(Unassigned))", "1,0"},
    });
    // A declared Variant starts out empty, and assigning 3 gives it the type varInteger.
    EXPECT_EQ(LogOf("var v: Variant; begin Log(VarIsEmpty(v)); v := Null; Log(VarIsNull(v)); v := 3; "
                    "Log(VarType(v) = varInteger) end"),
              "True|True|True");
}

// A file routine asks the run for the file's path; a name the program
// refuses raises its failure, and a run without a mapping refuses them all.
TEST(ScriptRoutines, FileExistenceThroughTheRunsMapping) {
    // A fixed folder under the system temp directory, emptied first so leftover files cannot
    // change the answers; it holds dati/a.txt.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "impaginex-script-files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "dati");
    std::ofstream(folder / "dati" / "a.txt") << "x";

    // A program built from the standard registry with its own hooks, so the test collects the
    // logged text itself.
    TScriptProgram program(StandardRegistry());
    std::vector<std::string> log;
    // The hook answers only Log with one argument: it appends the text and sets done. Other names
    // are left to the program.
    program.OnGetValue = [&log](TScriptProgram&, const std::string& name, TVariant& value,
                                std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            log.push_back(args[0].AsText());
            done = true;
        }
    };
    program.OnMapFileName = [&folder](const std::string& name) -> std::string {
        if (name.rfind("C:\\", 0) != 0)
            throw core::Exception("Unit\xE0 non configurata: " + name);
        std::string rest = name.substr(3);
        for (char& c : rest)
            if (c == '\\')
                c = '/';
        return (folder / rest).string();
    };
    // A folder is not a file and a file is not a folder. The empty name answers False, while Q:\x
    // reaches the mapper, and its refusal reaches the script as E.Message.
    program.SetSource("begin Log(FileExists('C:\\dati\\a.txt')); Log(FileExists('C:\\dati\\b.txt')); "
                      "Log(FileExists('C:\\dati')); Log(DirectoryExists('C:\\dati')); "
                      "Log(DirectoryExists('C:\\dati\\a.txt')); Log(FileExists('')); "
                      "try FileExists('Q:\\x') except on E: Exception do Log(E.Message) end end");
    program.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"True", "False", "False", "True", "False", "False",
                                             "Unit\xE0 non configurata: Q:\\x"}));

    // With no mapping, every file name is refused with EInOutError, even one the earlier mapping
    // accepted.
    program.OnMapFileName = nullptr;
    program.SetSource(
        "begin try FileExists('C:\\dati\\a.txt') except on E: EInOutError do Log(E.Message) end end");
    // Cleared because the same vector collects both runs.
    log.clear();
    program.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"Files are not available to this script: C:\\dati\\a.txt"}));
    // A failed EXPECT does not stop the test, so the folder is still removed unless something
    // throws.
    std::filesystem::remove_all(folder);
}

} // namespace
