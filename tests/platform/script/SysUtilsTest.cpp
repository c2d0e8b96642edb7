// The SysUtils unit as template scripts reach it: every name it offers
// resolves with its argument count, and the routines where mistakes are
// likely (dates across month ends and leap years, float and currency
// texts, files on a mapped drive, the text bound) give the class library's
// answers with the program's format settings.
#include "MappedDrive.h"
#include "ScriptTestSupport.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>

namespace {

using namespace scripttest;

// Runs source with drive C: mapped onto drive's folder; the log joined with "|".
std::string RunOnDrive(const TMappedDrive& drive, const std::string& source) {
    // Each call builds a fresh program from the standard registry, so no variable, open file or
    // search survives from one run into the next.
    TScriptProgram program(StandardRegistry());
    std::string joined;
    // Only a one-argument Log is answered here; setting done marks the call as handled, and any
    // other name or argument count goes on to normal resolution.
    program.OnGetValue = [&joined](TScriptProgram&, const std::string& name, TVariant& value,
                                   std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            // The separator goes in only once the log is non-empty, so Log('a'); Log('b') gives
            // "a|b". An empty first entry leaves nothing behind, so the next entry gets no leading
            // bar.
            joined += (joined.empty() ? "" : "|") + args[0].AsText();
            done = true;
        }
    };
    // The mapper makes paths on drive C: in the script resolve inside the drive's temporary
    // folder; the tests below show other drives being refused.
    program.OnMapFileName = drive.Mapper();
    program.SetSource(source);
    // A failure the script does not catch leaves Run as a TScriptError and passes through to the
    // caller; every caller in this file catches TScriptError itself.
    program.Run();
    return joined;
}

// Parent folders are made first so nested paths such as dir/b.txt can be written. Binary mode
// writes the text byte for byte, so the file sizes the scripts read back (5 for "hello") match the
// text's length.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file as raw bytes; a missing file leaves the stream failed and yields an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One row of the resolution test: the name under test, the statement that calls it, and the class
// it is expected to raise.
struct TNameCase {
    const char* Name;
    const char* Statement;
    const char* Raises = nullptr; // the class a call with these arguments raises, if any
};

// Every name of the unit, called as a template would call it. A call may
// raise what the class library raises, never a failure to resolve it.
TEST(SysUtilsUnit, EveryNameResolvesWithItsArgumentCount) {
    // Each statement uses the argument count a template would pass. Entries with a class expect
    // the script's handler to log that class. Entries raising EScriptError must also name the
    // routine in the message, as AllocMem's refusal does in the text routines test. File
    // statements use C:\a.txt and C:\dir, which the loop creates.
    const std::vector<TNameCase> cases = {
        {"Exception", "raise Exception.Create('x')", "Exception"},
        {"Exception.CreateFmt", "raise Exception.CreateFmt('%d', [1])", "Exception"},
        {"Exception.CreateRes", "raise Exception.CreateRes(1)", "Exception"},
        {"Exception.CreateResFmt", "raise Exception.CreateResFmt(1, [1])", "Exception"},
        {"Exception.CreateHelp", "raise Exception.CreateHelp('x', 1)", "Exception"},
        {"Exception.CreateFmtHelp", "raise Exception.CreateFmtHelp('%d', [1], 1)", "Exception"},
        {"Exception.CreateResHelp", "raise Exception.CreateResHelp(1, 1)", "Exception"},
        {"Exception.CreateResFmtHelp", "raise Exception.CreateResFmtHelp(1, [1], 1)", "Exception"},
        {"Exception.HelpContext",
         "E := Exception.Create('x'); E.HelpContext := 3; i := E.HelpContext; E.Free"},
        {"Exception.Message", "E := Exception.Create('x'); E.Message := 'y'; s := E.Message; E.Free"},
        {"EAbort", "raise EAbort.Create('x')", "EAbort"},
        {"EOutOfMemory", "raise EOutOfMemory.Create('x')", "EOutOfMemory"},
        {"EInOutError", "raise EInOutError.Create('x')", "EInOutError"},
        {"EIntError", "raise EIntError.Create('x')", "EIntError"},
        {"EDivByZero", "raise EDivByZero.Create('x')", "EDivByZero"},
        {"ERangeError", "raise ERangeError.Create('x')", "ERangeError"},
        {"EIntOverflow", "raise EIntOverflow.Create('x')", "EIntOverflow"},
        {"EMathError", "raise EMathError.Create('x')", "EMathError"},
        {"EInvalidOp", "raise EInvalidOp.Create('x')", "EInvalidOp"},
        {"EZeroDivide", "raise EZeroDivide.Create('x')", "EZeroDivide"},
        {"EOverflow", "raise EOverflow.Create('x')", "EOverflow"},
        {"EUnderflow", "raise EUnderflow.Create('x')", "EUnderflow"},
        {"EInvalidPointer", "raise EInvalidPointer.Create('x')", "EInvalidPointer"},
        {"EInvalidCast", "raise EInvalidCast.Create('x')", "EInvalidCast"},
        {"EConvertError", "raise EConvertError.Create('x')", "EConvertError"},
        {"EAccessViolation", "raise EAccessViolation.Create('x')", "EAccessViolation"},
        {"EPrivilege", "raise EPrivilege.Create('x')", "EPrivilege"},
        {"EControlC", "raise EControlC.Create('x')", "EControlC"},
        {"EVariantError", "raise EVariantError.Create('x')", "EVariantError"},
        {"EPropReadOnly", "raise EPropReadOnly.Create('x')", "EPropReadOnly"},
        {"EPropWriteOnly", "raise EPropWriteOnly.Create('x')", "EPropWriteOnly"},
        {"EExternalException", "raise EExternalException.Create('x')", "EExternalException"},
        {"EAssertionFailed", "raise EAssertionFailed.Create('x')", "EAssertionFailed"},
        {"EAbstractError", "raise EAbstractError.Create('x')", "EAbstractError"},
        {"EIntfCastError", "raise EIntfCastError.Create('x')", "EIntfCastError"},
        {"EInvalidContainer", "raise EInvalidContainer.Create('x')", "EInvalidContainer"},
        {"EInvalidInsert", "raise EInvalidInsert.Create('x')", "EInvalidInsert"},
        {"EPackageError", "raise EPackageError.Create('x')", "EPackageError"},
        {"EOSError", "raise EOSError.Create('x')", "EOSError"},
        {"AllocMem", "AllocMem(16)", "EScriptError"},
        {"UpperCase", "s := UpperCase('a')"},
        {"LowerCase", "s := LowerCase('A')"},
        {"CompareStr", "i := CompareStr('a', 'b')"},
        {"CompareMem", "CompareMem(nil, nil, 0)", "EScriptError"},
        {"CompareText", "i := CompareText('a', 'b')"},
        {"AnsiUpperCase", "s := AnsiUpperCase('a')"},
        {"AnsiLowerCase", "s := AnsiLowerCase('A')"},
        {"AnsiCompareStr", "i := AnsiCompareStr('a', 'b')"},
        {"AnsiCompareText", "i := AnsiCompareText('a', 'b')"},
        {"AnsiStrComp", "i := AnsiStrComp('a', 'b')"},
        {"AnsiStrIComp", "i := AnsiStrIComp('a', 'b')"},
        {"AnsiStrLComp", "i := AnsiStrLComp('ab', 'ac', 1)"},
        {"AnsiStrLIComp", "i := AnsiStrLIComp('ab', 'AC', 1)"},
        {"AnsiStrLower", "s := AnsiStrLower('A')"},
        {"AnsiStrUpper", "s := AnsiStrUpper('a')"},
        {"AnsiLastChar", "s := AnsiLastChar('ab')"},
        {"AnsiStrLastChar", "s := AnsiStrLastChar('ab')"},
        {"Trim", "s := Trim(' a ')"},
        {"TrimLeft", "s := TrimLeft(' a ')"},
        {"TrimRight", "s := TrimRight(' a ')"},
        {"QuotedStr", "s := QuotedStr('a')"},
        {"AnsiQuotedStr", "s := AnsiQuotedStr('a', '\"')"},
        {"AnsiExtractQuotedStr", "s := '\"a\"b'; t := AnsiExtractQuotedStr(s, '\"')"},
        {"ExtractQuotedString", "s := ExtractQuotedString('\"a\"', '\"')"},
        {"AdjustLineBreaks", "s := AdjustLineBreaks('a'#10'b')"},
        {"IsValidIdent", "b := IsValidIdent('a1')"},
        {"IntToStr", "s := IntToStr(1)"},
        {"IntToHex", "s := IntToHex(255, 4)"},
        {"StrToInt", "i := StrToInt('1')"},
        {"StrToIntDef", "i := StrToIntDef('x', 0)"},
        {"LoadStr", "s := LoadStr(1)"},
        {"FileOpen", "h := FileOpen('C:\\a.txt', fmOpenRead); FileClose(h)"},
        {"FileCreate", "h := FileCreate('C:\\new.txt'); FileClose(h)"},
        {"FileRead", "h := FileOpen('C:\\a.txt', fmOpenRead); i := FileRead(h, s, 5); FileClose(h)"},
        {"FileWrite", "h := FileCreate('C:\\new.txt'); i := FileWrite(h, 'abc', 3); FileClose(h)"},
        {"FileSeek", "h := FileOpen('C:\\a.txt', fmOpenRead); i := FileSeek(h, 2, 0); FileClose(h)"},
        {"FileClose", "h := FileOpen('C:\\a.txt', fmOpenRead); FileClose(h)"},
        {"FileAge", "i := FileAge('C:\\a.txt')"},
        {"FileExists", "b := FileExists('C:\\a.txt')"},
        {"FindFirst", "i := FindFirst('C:\\*.txt', faAnyFile, SR); FindClose(SR)"},
        {"FindNext", "i := FindFirst('C:\\*', faAnyFile, SR); i := FindNext(SR); FindClose(SR)"},
        {"FindClose", "FindFirst('C:\\*', faAnyFile, SR); FindClose(SR)"},
        {"FileGetDate", "h := FileOpen('C:\\a.txt', fmOpenRead); i := FileGetDate(h); FileClose(h)"},
        {"FileSetDate", "h := FileOpen('C:\\a.txt', fmOpenWrite); i := FileSetDate(h, "
                        "DateTimeToFileDate(Now)); FileClose(h)"},
        {"FileGetAttr", "i := FileGetAttr('C:\\a.txt')"},
        {"FileSetAttr", "i := FileSetAttr('C:\\a.txt', faArchive)"},
        {"DeleteFile", "b := DeleteFile('C:\\a.txt')"},
        {"RenameFile", "b := RenameFile('C:\\a.txt', 'C:\\b.txt')"},
        {"ChangeFileExt", "s := ChangeFileExt('a.txt', '.pdf')"},
        {"ExtractFilePath", "s := ExtractFilePath('C:\\dir\\a.txt')"},
        {"ExtractFileDir", "s := ExtractFileDir('C:\\dir\\a.txt')"},
        {"ExtractFileDrive", "s := ExtractFileDrive('C:\\dir\\a.txt')"},
        {"ExtractFileName", "s := ExtractFileName('C:\\dir\\a.txt')"},
        {"ExtractFileExt", "s := ExtractFileExt('C:\\dir\\a.txt')"},
        {"ExpandFileName", "s := ExpandFileName('C:\\dir\\..\\a.txt')"},
        {"ExpandUNCFileName", "s := ExpandUNCFileName('C:\\a.txt')"},
        {"ExtractRelativePath", "s := ExtractRelativePath('C:\\dir\\', 'C:\\a.txt')"},
        {"FileSearch", "s := FileSearch('a.txt', 'C:\\dir;C:\\')"},
        {"DiskFree", "x := DiskFree(3)"},
        {"DiskSize", "x := DiskSize(3)"},
        {"FileDateToDateTime", "x := FileDateToDateTime(FileAge('C:\\a.txt'))"},
        {"DateTimeToFileDate", "i := DateTimeToFileDate(Now)"},
        {"GetCurrentDir", "s := GetCurrentDir"},
        {"SetCurrentDir", "b := SetCurrentDir('C:\\dir')"},
        {"CreateDir", "b := CreateDir('C:\\made')"},
        {"RemoveDir", "b := RemoveDir('C:\\dir')"},
        {"StrLen", "i := StrLen('abc')"},
        {"StrEnd", "s := StrEnd('abc')"},
        {"StrMove", "s := StrMove('xyz', 'ab', 2)"},
        {"StrCopy", "s := StrCopy(t, 'ab')"},
        {"StrECopy", "s := StrECopy(t, 'ab')"},
        {"StrLCopy", "s := StrLCopy(t, 'ab', 1)"},
        {"StrPCopy", "s := StrPCopy(t, 'ab')"},
        {"StrPLCopy", "s := StrPLCopy(t, 'ab', 1)"},
        {"StrCat", "s := StrCat('a', 'b')"},
        {"StrLCat", "s := StrLCat('a', 'bc', 2)"},
        {"StrComp", "i := StrComp('a', 'b')"},
        {"StrIComp", "i := StrIComp('a', 'B')"},
        {"StrLComp", "i := StrLComp('ab', 'ac', 1)"},
        {"StrLIComp", "i := StrLIComp('ab', 'AC', 1)"},
        {"StrScan", "s := StrScan('abc', 'b')"},
        {"StrRScan", "s := StrRScan('abcb', 'b')"},
        {"StrPos", "s := StrPos('abc', 'bc')"},
        {"StrUpper", "s := StrUpper('a')"},
        {"StrLower", "s := StrLower('A')"},
        {"StrPas", "s := StrPas('a')"},
        {"StrAlloc", "s := StrAlloc(10)", "EScriptError"},
        {"StrBufSize", "i := StrBufSize('a')", "EScriptError"},
        {"StrNew", "s := StrNew('a')"},
        {"StrDispose", "StrDispose(s)"},
        {"Format", "s := Format('%d', [1])"},
        {"FmtStr", "FmtStr(s, '%d', [1])"},
        {"StrFmt", "s := StrFmt(t, '%d', [1])"},
        {"StrLFmt", "s := StrLFmt(t, 5, '%d', [1])"},
        {"FormatBuf", "i := FormatBuf(s, 10, '%d', 2, [1])"},
        {"FloatToStr", "s := FloatToStr(1.5)"},
        {"CurrToStr", "s := CurrToStr(1.5)"},
        {"FloatToStrF", "s := FloatToStrF(1.5, ffFixed, 15, 2)"},
        {"CurrToStrF", "s := CurrToStrF(1.5, ffCurrency, 2)"},
        {"FormatFloat", "s := FormatFloat('0.00', 1.5)"},
        {"FormatCurr", "s := FormatCurr('0.00', 1.5)"},
        {"StrToFloat", "x := StrToFloat('1.5')"},
        {"StrToCurr", "x := StrToCurr('1.5')"},
        {"EncodeDate", "x := EncodeDate(2024, 2, 29)"},
        {"EncodeTime", "x := EncodeTime(12, 30, 0, 0)"},
        {"DecodeDate", "DecodeDate(Now, y, m, d)"},
        {"DecodeTime", "DecodeTime(Now, hh, nn, ss, ms)"},
        {"DayOfWeek", "i := DayOfWeek(Now)"},
        {"Date", "x := Date"},
        {"Time", "x := Time"},
        {"Now", "x := Now"},
        {"IncMonth", "x := IncMonth(Now, 1)"},
        {"IsLeapYear", "b := IsLeapYear(2024)"},
        {"DateToStr", "s := DateToStr(Now)"},
        {"TimeToStr", "s := TimeToStr(Now)"},
        {"DateTimeToStr", "s := DateTimeToStr(Now)"},
        {"StrToDate", "x := StrToDate('29/02/2024')"},
        {"StrToTime", "x := StrToTime('12:30')"},
        {"StrToDateTime", "x := StrToDateTime('29/02/2024 12:30')"},
        {"FormatDateTime", "s := FormatDateTime('yyyy', Now)"},
        {"DateTimeToString", "DateTimeToString(s, 'yyyy', Now)"},
        {"SysErrorMessage", "s := SysErrorMessage(2)"},
        {"GetLocaleStr", "s := GetLocaleStr(0, 0, 'x')"},
        {"GetLocaleChar", "s := GetLocaleChar(0, 0, 'x')"},
        {"GetFormatSettings", "GetFormatSettings"},
        {"ExceptObject", "v := ExceptObject"},
        {"ExceptAddr", "v := ExceptAddr"},
        {"ExceptionErrorMessage", "i := ExceptionErrorMessage(nil, nil, s, 10)"},
        {"ShowException", "ShowException(nil, nil)"},
        {"Abort", "Abort", "EAbort"},
        {"OutOfMemoryError", "OutOfMemoryError", "EOutOfMemory"},
        {"Beep", "Beep"},
        {"ByteType", "i := ByteType('a', 1)"},
        {"StrByteType", "i := StrByteType('a', 0)"},
        {"ByteToCharLen", "i := ByteToCharLen('ab', 1)"},
        {"CharToByteLen", "i := CharToByteLen('ab', 1)"},
        {"ByteToCharIndex", "i := ByteToCharIndex('ab', 1)"},
        {"CharToByteIndex", "i := CharToByteIndex('ab', 1)"},
        {"IsPathDelimiter", "b := IsPathDelimiter('C:\\', 3)"},
        {"IsDelimiter", "b := IsDelimiter(';,', 'a;b', 2)"},
        {"LastDelimiter", "i := LastDelimiter('\\', 'C:\\a\\b')"},
        {"AnsiCompareFileName", "i := AnsiCompareFileName('A.txt', 'a.TXT')"},
        {"AnsiLowerCaseFileName", "s := AnsiLowerCaseFileName('A')"},
        {"AnsiUpperCaseFileName", "s := AnsiUpperCaseFileName('a')"},
        {"AnsiPos", "i := AnsiPos('b', 'abc')"},
        {"AnsiStrPos", "s := AnsiStrPos('abc', 'b')"},
        {"AnsiStrRScan", "s := AnsiStrRScan('abcb', 'b')"},
        {"AnsiStrScan", "s := AnsiStrScan('abc', 'b')"},
        {"LoadPackage", "i := LoadPackage('x.bpl')", "EScriptError"},
        {"UnloadPackage", "UnloadPackage(1)", "EScriptError"},
        {"RaiseLastWin32Error", "RaiseLastWin32Error", "EOSError"},
        {"Win32Check", "b := Win32Check(True)"},
        {"fmOpenRead", "i := fmOpenRead"},
        {"fmOpenWrite", "i := fmOpenWrite"},
        {"fmOpenReadWrite", "i := fmOpenReadWrite"},
        {"fmShareCompat", "i := fmShareCompat"},
        {"fmShareExclusive", "i := fmShareExclusive"},
        {"fmShareDenyWrite", "i := fmShareDenyWrite"},
        {"fmShareDenyRead", "i := fmShareDenyRead"},
        {"fmShareDenyNone", "i := fmShareDenyNone"},
        {"faReadOnly", "i := faReadOnly"},
        {"faHidden", "i := faHidden"},
        {"faSysFile", "i := faSysFile"},
        {"faVolumeID", "i := faVolumeID"},
        {"faDirectory", "i := faDirectory"},
        {"faArchive", "i := faArchive"},
        {"faAnyFile", "i := faAnyFile"},
        {"TSearchRec",
         "FindFirst('C:\\a.txt', faAnyFile, SR); s := SR.Name; i := SR.Size; i := SR.Attr; "
         "i := SR.Time; i := SR.ExcludeAttr; i := SR.FindHandle; SR.Name := 'x'; FindClose(SR)"},
    };
    // Each case gets its own drive, so a case that deletes, renames or removes C:\a.txt or C:\dir
    // cannot change what a later case finds.
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMappedDrive drive;
        // Every case starts with C:\a.txt holding "hello" and C:\dir\b.txt, which the FileOpen,
        // FindFirst, SetCurrentDir and RemoveDir statements rely on.
        WriteFile(drive.Folder() / "a.txt", "hello");
        WriteFile(drive.Folder() / "dir" / "b.txt", "b");
        // The declarations cover every variable any statement uses, so one template fits all
        // cases. After the statement, Log('done') runs only if nothing was raised. The handler
        // logs "Class: Message", so the log is either "done" or starts with a class name.
        const std::string source =
            std::string("var s, t: string; b: Boolean; i, h, y, m, d, hh, nn, ss, ms: Integer; x: Double; "
                        "v: Variant; SR: TSearchRec; E: Exception;\nbegin\n try\n  ") +
            c.Statement +
            ";\n  Log('done')\n except on X: Exception do Log(X.ClassName + ': ' + X.Message) end\nend";
        try {
            const std::string log = RunOnDrive(drive, source);
            // The text before the first ':' is the class name, so "EAbort: x" gives "EAbort". A
            // log with no ':' (such as "done") has find return npos, substr keeps the whole text,
            // and the comparison fails.
            if (c.Raises) {
                EXPECT_EQ(log.substr(0, log.find(':')), c.Raises) << log;
                // The refusal message must name the routine, so a refusal that came from some
                // other call would not pass for this one.
                if (std::string(c.Raises) == "EScriptError")
                    EXPECT_NE(log.find(c.Name), std::string::npos) << log;
            } else {
                // A case without Raises must log exactly "done"; any exception the script caught
                // shows up as "Class: Message" and fails here.
                EXPECT_EQ(log, "done");
            }
        } catch (const TScriptError& e) {
            // A TScriptError escaping the run, such as the argument-count errors the next test
            // provokes, counts as a failure of this case, and the loop goes on to the others.
            ADD_FAILURE() << e.Message();
        }
    }
}

// Argument counts are checked exactly, one too many or too few.
TEST(SysUtilsUnit, ArgumentCountsAreExact) {
    // Each call is one argument off from the count used in the first test. IncMonth takes two, and
    // is given one and three here. DecodeTime is given four of its five, and FindFirst two of its
    // three.
    const char* calls[] = {"IncMonth(Now)",
                           "IncMonth(Now, 1, 2)",
                           "EncodeTime(1, 2, 3)",
                           "FloatToStrF(1.5, ffFixed, 15)",
                           "LastDelimiter('a')",
                           "FormatCurr('0')",
                           "DecodeTime(Now, i, i, i)",
                           "FindFirst('C:\\*', faAnyFile)"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // The text starts as "no error", so a call that is wrongly accepted fails the expectation
        // and shows that text.
        std::string error = "no error";
        try {
            RunScript(std::string("var i: Integer; begin ") + call + " end");
        } catch (const TScriptError& e) {
            error = e.Text();
        }
        // Either message passes, because which one is raised depends on whether the call has too
        // many or too few arguments.
        EXPECT_TRUE(error == "Too many actual parameters" || error == "Not enough parameters") << error;
    }
}

// An expression for a script to log, and the exact log text expected from it.
struct TExprCase {
    const char* Expression;
    const char* Expected;
};

// Each expression is logged inside a try, so an exception the script raises becomes "Class:
// Message" and can be expected like any value. A TScriptError from running is turned into "script
// error: ..." so that it fails the comparison with its text visible, instead of ending the loop.
void ExpectValues(const std::vector<TExprCase>& cases) {
    for (const TExprCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        std::string got;
        try {
            got = LogOf(std::string("begin try Log(") + c.Expression +
                        ") except on E: Exception do Log(E.ClassName + ': ' + E.Message) end end");
        } catch (const TScriptError& e) {
            got = "script error: " + e.Message();
        }
        EXPECT_EQ(got, c.Expected);
    }
}

// Expected dates are day/month/year with '/' and times are 24-hour, as the program's format
// settings give them.
TEST(SysUtilsUnit, DatesAcrossMonthEndsAndLeapYears) {
    // IncMonth keeps the day unless the target month is shorter, then it clamps. 31 Jan 2024 + 1
    // gives 29 Feb in a leap year, and 28 Feb in 2023. 31 May 2024 − 25 months is month 5 − 25 =
    // −20, that is April 2022, with 30 days, so the 30th. From 9999-12, one month on is year
    // 10000, which cannot be encoded. Date differences are whole days: 31 + 29 = 60 from 31 Dec
    // 1999 to 29 Feb 2000. File dates keep seconds in two-second steps, so :31 comes back as :30.
    // A file date of 0 or a date before 1980 cannot be represented.
    ExpectValues({
        {"DateToStr(IncMonth(EncodeDate(2024, 1, 31), 1))", "29/02/2024"},
        {"DateToStr(IncMonth(EncodeDate(2023, 1, 31), 1))", "28/02/2023"},
        {"DateToStr(IncMonth(EncodeDate(2024, 3, 31), -1))", "29/02/2024"},
        {"DateToStr(IncMonth(EncodeDate(2024, 12, 15), 1))", "15/01/2025"},
        {"DateToStr(IncMonth(EncodeDate(2024, 1, 15), -1))", "15/12/2023"},
        {"DateToStr(IncMonth(EncodeDate(2024, 2, 29), 12))", "28/02/2025"},
        {"DateToStr(IncMonth(EncodeDate(2024, 2, 29), 48))", "29/02/2028"},
        {"DateToStr(IncMonth(EncodeDate(2024, 5, 31), -25))", "30/04/2022"},
        {"DateTimeToStr(IncMonth(EncodeDate(2024, 1, 31) + EncodeTime(18, 30, 0, 0), 1))",
         "29/02/2024 18:30:00"},
        {"DateToStr(IncMonth(EncodeDate(2024, 8, 31), 0))", "31/08/2024"},
        {"IncMonth(EncodeDate(9999, 12, 1), 1)", "EConvertError: Invalid argument to date encode"},
        {"IsLeapYear(2024)", "True"},
        {"IsLeapYear(1900)", "False"},
        {"IsLeapYear(2000)", "True"},
        {"IsLeapYear(2023)", "False"},
        {"EncodeDate(2024, 2, 29) - EncodeDate(2024, 1, 31)", "29"},
        {"EncodeDate(2100, 2, 29)", "EConvertError: Invalid argument to date encode"},
        {"EncodeDate(2000, 2, 29) - EncodeDate(1999, 12, 31)", "60"},
        {"EncodeTime(12, 0, 0, 0) = 0.5", "True"},
        {"VarType(EncodeTime(12, 0, 0, 0)) = varDate", "True"},
        {"VarType(IncMonth(EncodeDate(2024, 1, 31), 1)) = varDate", "True"},
        {"DateToStr(IncMonth('31/01/2024', 1))", "29/02/2024"},
        {"TimeToStr(EncodeTime(23, 59, 59, 999))", "23:59:59"},
        {"FormatDateTime('hh:nn:ss.zzz', EncodeTime(7, 5, 3, 42))", "07:05:03.042"},
        {"EncodeTime(24, 0, 0, 0)", "EConvertError: Invalid argument to time encode"},
        {"EncodeTime(1, 60, 0, 0)", "EConvertError: Invalid argument to time encode"},
        {"EncodeTime(1, 0, 0, 1000)", "EConvertError: Invalid argument to time encode"},
        {"TimeToStr(StrToTime('7:05'))", "07:05:00"},
        {"TimeToStr(StrToTime('7:05:09 PM'))", "19:05:09"},
        {"StrToTime('25:00')", "EConvertError: '25:00' is not a valid time"},
        {"StrToTime('01/02/2024')", "EConvertError: '01/02/2024' is not a valid time"},
        {"FileDateToDateTime(DateTimeToFileDate(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 31, 0))) = "
         "EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 0)",
         "True"},
        {"DateTimeToFileDate(EncodeDate(1979, 12, 31))", "0"},
        {"FileDateToDateTime(0)", "EConvertError: Invalid argument to date encode"},
    });
    // DecodeTime ignores the date part, and 23:59:58.999 comes back whole. IncMonth(31 Dec 2023,
    // 2) lands in February 2024 and clamps to the 29th. Format's %d prints the parts without
    // leading zeros.
    EXPECT_EQ(LogOf("var h, n, s, ms, y, m, d: Integer; begin "
                    "DecodeTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 999), h, n, s, ms); "
                    "Log(Format('%d:%d:%d.%d', [h, n, s, ms])); "
                    "DecodeDate(IncMonth(EncodeDate(2023, 12, 31), 2), y, m, d); "
                    "Log(Format('%d-%d-%d', [y, m, d])) end"),
              "23:59:58.999|2024-2-29");
    // The 'mmm' month name comes from the program's format settings and is expected in lowercase.
    EXPECT_EQ(
        LogOf("var s: string; begin DateTimeToString(s, 'dd mmm yyyy', EncodeDate(2024, 2, 29)); Log(s) end"),
        "29 feb 2024");
}

// The cases cover each format letter and its precision and digits arguments.
TEST(SysUtilsUnit, FloatToStrFFormatsAndPrecisions) {
    // For ffGeneral, digits is the smallest exponent width: precision 3 with digits 0 gives
    // "1.23E3", with digits 2 "1.23E03". ffExponent always writes a sign and pads the exponent to
    // digits. ffFixed falls back to exponent form when the integer part needs more digits than
    // precision: 123456 with precision 3 gives "1.23E5". Halves round away from zero (2.5 → 3,
    // −2.5 → −3), and a negative that rounds to zero loses its sign. ffNumber and ffCurrency use
    // '.' both for thousands and before the decimals, following these settings. A format number
    // outside the enumeration (7) raises ERangeError.
    ExpectValues({
        {"FloatToStrF(1234.5678, ffGeneral, 15, 0)", "1234.5678"},
        {"FloatToStrF(1234.5678, ffGeneral, 6, 0)", "1234.57"},
        {"FloatToStrF(1234.5678, ffGeneral, 3, 0)", "1.23E3"},
        {"FloatToStrF(1234.5678, ffGeneral, 3, 2)", "1.23E03"},
        {"FloatToStrF(0.000001234, ffGeneral, 15, 0)", "1.234E-6"},
        {"FloatToStrF(0.0001234, ffGeneral, 15, 0)", "0.0001234"},
        {"FloatToStrF(0, ffGeneral, 15, 0)", "0"},
        {"FloatToStrF(1234.5678, ffExponent, 4, 2)", "1.235E+03"},
        {"FloatToStrF(-0.001234, ffExponent, 3, 0)", "-1.23E-3"},
        {"FloatToStrF(0, ffExponent, 4, 2)", "0.000E+00"},
        {"FloatToStrF(5, ffExponent, 1, 4)", "5E+0000"},
        {"FloatToStrF(1234.5678, ffFixed, 15, 2)", "1234.57"},
        {"FloatToStrF(1234.5678, ffFixed, 15, 0)", "1235"},
        {"FloatToStrF(1.005, ffFixed, 15, 2)", "1.01"},
        {"FloatToStrF(2.5, ffFixed, 15, 0)", "3"},
        {"FloatToStrF(-2.5, ffFixed, 15, 0)", "-3"},
        {"FloatToStrF(1.23456, ffFixed, 3, 4)", "1.2300"},
        {"FloatToStrF(0.004, ffFixed, 15, 2)", "0.00"},
        {"FloatToStrF(-0.004, ffFixed, 15, 2)", "0.00"},
        {"FloatToStrF(0.5, ffFixed, 15, 0)", "1"},
        {"FloatToStrF(123456, ffFixed, 3, 2)", "1.23E5"},
        {"FloatToStrF(1234567.891, ffNumber, 15, 2)", "1.234.567.89"},
        {"FloatToStrF(-1234567.891, ffNumber, 15, 0)", "-1.234.568"},
        {"FloatToStrF(999.999, ffNumber, 15, 2)", "1.000.00"},
        {"FloatToStrF(123, ffNumber, 15, 1)", "123.0"},
        {"FloatToStrF(1234.5, ffCurrency, 15, 2)", "\x80 1.234.50"},
        {"FloatToStrF(-1234.5, ffCurrency, 15, 2)", "-\x80 1.234.50"},
        {"FloatToStrF(0.5, ffCurrency, 15, 0)", "\x80 1"},
        {"FloatToStrF(1.5, 7, 15, 2)", "ERangeError: Range check error"},
    });
}

// Currency keeps four decimal places, and a half goes to the even neighbour: 0.03125 ends in 2,
// already even, and stays 0.0312, while 0.09375 ends in 7 and goes up to 0.0938.
// StrToCurr('12.34567') becomes 12.3457, and ×10000 gives 123457. A comma is not accepted before
// the decimals, and 1E20 lies outside the currency range. FormatCurr and FormatFloat patterns take
// up to three sections, for positive, negative and zero; '#.##' writes nothing for 0. Digits past
// the fifteenth come from the value itself.
TEST(SysUtilsUnit, CurrencyAndFloatPatterns) {
    ExpectValues({
        {"CurrToStr(1.5)", "1.5"},
        {"CurrToStr(1.23456)", "1.2346"},
        {"CurrToStr(0.00005)", "0"}, // a half goes to the even neighbour
        {"CurrToStr(0.03125) + ' ' + CurrToStr(0.09375)", "0.0312 0.0938"},
        {"CurrToStr(-1234567.8)", "-1234567.8"},
        {"CurrToStrF(1234.5, ffNumber, 2)", "1.234.50"},
        {"CurrToStrF(1234.5, ffCurrency, 2)", "\x80 1.234.50"},
        {"CurrToStrF(2.00005, ffFixed, 4)", "2.0000"},
        {"StrToCurr('12.34567') * 10000", "123457"},
        {"StrToCurr(' 1.5 ')", "1.5"},
        {"StrToCurr('1,5')", "EConvertError: '1,5' is not a valid floating point value"},
        {"StrToCurr('1E20')", "EConvertError: '1E20' is not a valid floating point value"},
        {"FormatCurr('#,##0.00', 1234567.125)", "1.234.567.13"},
        {"FormatCurr('0.00', 0.00005)", "0.00"},
        {"FormatCurr('0.0000', 1.00015)", "1.0002"},
        {"FormatCurr('0.00;(0.00);zero', -5)", "(5.00)"},
        {"FormatCurr('0.00;(0.00);zero', 0)", "zero"},
        {"FormatCurr('\"\x80 \"#,##0.00', 1500)", "\x80 1.500.00"},
        {"FormatFloat('#,##0.00;-#,##0.00', -0.001)", "0.00"},
        {"FormatFloat('0.###', 1.5)", "1.5"},
        {"FormatFloat('000.00', 3.14159)", "003.14"},
        {"FormatFloat('#.##', 0)", ""},
        {"FormatFloat('0.00E+00', 12345)", "1.23E+04"},
        // Past the 15th significant digit the value's own digits, not zeros.
        {"FormatFloat('#,##0.00', 1234567890123456 / 100)", "12.345.678.901.234.56"},
        {"FormatFloat('#,##0', 1234567890123456789)", "1.234.567.890.123.456.800"},
        {"FormatFloat('0.00000000000000000', 0.1 + 0.2)", "0.30000000000000004"},
        {"FormatFloat('0', 9999999999999998)", "9999999999999998"},
        {"Format('%.2f|%n', [1234567890123456 / 100, -1234567890123456 / 100])",
         "12345678901234.56|-12.345.678.901.234.56"},
        {"Format('%m', [1234567890123456 / 100])", "\x80 12.345.678.901.234.56"},
        {"FormatFloat('0.00', 0.1 + 0.2) + ' ' + Format('%.1f', [0.25])", "0.30 0.3"},
    });
}

// A '*' takes the width or precision from the next argument in the list. A negative width
// left-justifies, as a '-' flag would. '%1:*d' starts reading at index 1, so [9, 3, 5] takes width
// 3 and value 5. A width that is not an integer, or a width with no value after it, raises
// EConvertError.
TEST(SysUtilsUnit, FormatTakesWidthsAndPrecisionsFromTheArguments) {
    ExpectValues({
        {"Format('[%*d]', [5, 42])", "[   42]"},
        {"Format('[%-*d]', [5, 42])", "[42   ]"},
        {"Format('[%*s]', [4, 'ab'])", "[  ab]"},
        {"Format('[%*d]', [-4, 7])", "[7   ]"},
        {"Format('[%.*f]', [2, 3.14159])", "[3.14]"},
        {"Format('[%*.*f]', [8, 3, 3.14159])", "[   3.142]"},
        {"Format('[%*d|%d]', [3, 1, 2])", "[  1|2]"},
        {"Format('[%1:*d]', [9, 3, 5])", "[  5]"},
        {"Format('%*d', ['x', 1])", "EConvertError: Format '%*d' invalid or incompatible with argument"},
        {"Format('%*d', [3])", "EConvertError: Format '%*d' invalid or incompatible with argument"},
    });
}

// For %g the precision is a count of significant digits, with exponent form when they cannot show
// the value: 1234.5678 at 3 gives "1.23E3". The width pads on the left, or on the right with '-'.
// With no precision, fifteen significant digits are used, so 1/3 shows fifteen 3s.
TEST(SysUtilsUnit, GeneralFormatTakesPrecisionAndWidth) {
    ExpectValues({
        {"Format('[%.3g]', [1.2345678])", "[1.23]"},
        {"Format('[%10.4g]', [3.14159265])", "[     3.142]"},
        {"Format('[%.3g]', [1234.5678])", "[1.23E3]"},
        {"Format('[%-9.2g]', [0.0000012345])", "[1.2E-6   ]"},
        {"Format('[%g|%g|%g]', [0.1 + 0.2, 100, 1 / 3])", "[0.3|100|0.333333333333333]"},
        {"Format('[%.4g]', [-0.000123456])", "[-0.0001235]"},
        {"Format('[%g]', [1e20])", "[1E20]"},
        {"Format('%g', ['x'])", "EConvertError: Format '%g' invalid or incompatible with argument"},
    });
}

// Hour, minute and second letters repeated more than twice still write two digits; a single letter
// writes the number without a leading zero.
TEST(SysUtilsUnit, DateTimeLettersBeyondTwoWriteAsTwo) {
    ExpectValues({
        {"FormatDateTime('hhh', EncodeTime(9, 5, 7, 0))", "09"},
        {"FormatDateTime('nnn sss', EncodeTime(9, 5, 7, 0))", "05 07"},
        {"FormatDateTime('hhhh:nnnn:ssss', EncodeTime(13, 0, 9, 0))", "13:00:09"},
        {"FormatDateTime('h:n:s hh:nn:ss', EncodeTime(9, 5, 7, 0))", "9:5:7 09:05:07"},
    });
}

// With rfIgnoreCase, case folding covers accented letters as well as plain ones. Without it, only
// exact bytes match, so in the third case only the second word changes. An accented letter never
// matches its unaccented base letter, even when case is ignored.
TEST(SysUtilsUnit, StringReplaceFoldsAccentedLetters) {
    ExpectValues({
        {"StringReplace('\xC8" "cco', '\xE8', 'e', [rfReplaceAll, rfIgnoreCase])", "ecco"},
        {"StringReplace('citt\xC0 Citt\xE0', 'CITT\xE0', 'x', [rfReplaceAll, rfIgnoreCase])", "x x"},
        {"StringReplace('\xC8" "cco \xE8" "cco', '\xE8', 'e', [rfReplaceAll])", "\xC8" "cco ecco"},
        {"StringReplace('\xC8" "cco', 'e', 'x', [rfReplaceAll, rfIgnoreCase])", "\xC8" "cco"},
    });
}

// The cases cover the Ansi routines, the null-terminated string routines and the delimiter helpers
// as the program's locale answers them.
TEST(SysUtilsUnit, TextRoutines) {
    // AnsiCompareStr puts lowercase before uppercase ('a' vs 'A' gives −1). LastDelimiter gives
    // the 1-based position of the last character from the set: in 'C:\dir.x\file' the last '\' is
    // at 9 and the '.' at 7, and 0 means none. Out-of-range indexes answer False or 0, and
    // ByteToCharLen clamps 9 to the length 3. StrLen stops at #0. StrLCat bounds the whole result
    // to 5 characters. IntToHex widens past the digit count it is given, and '$' marks hex for
    // StrToIntDef.
    ExpectValues({
        {"AnsiUpperCase('\xE0\xE8\xEC\xF2\xF9 \xFF \x9A')", "\xC0\xC8\xCC\xD2\xD9 \x9F \x8A"},
        {"AnsiLowerCase('\xC0\xC9 ABC \xD7')", "\xE0\xE9 abc \xD7"},
        {"AnsiCompareText('\xE8', 'F') < 0", "True"}, // è sorts with e, before f
        {"AnsiCompareText('abc', 'ABC')", "0"},
        {"AnsiCompareStr('a', 'A')", "-1"},
        {"AnsiCompareStr('B', 'a')", "1"},
        {"AnsiCompareText('perch\xE9', 'perche') > 0", "True"},
        {"AnsiCompareText('10', 'a') < 0", "True"},
        {"AnsiStrLIComp('abX', 'ABy', 2)", "0"},
        {"AnsiPos('c', 'abcabc')", "3"},
        {"AnsiStrScan('a;b;c', ';') + '|' + AnsiStrRScan('a;b;c', ';') + '|' + AnsiStrScan('abc', ';')",
         ";b;c|;c|"},
        {"AnsiQuotedStr('it\"s', '\"')", "\"it\"\"s\""},
        {"ExtractQuotedString('\"a\"\"b\"', '\"') + '|' + ExtractQuotedString('plain', '\"')", "a\"b|plain"},
        {"AdjustLineBreaks('a'#10'b'#13'c'#10#13'd'#13#10'e') = 'a'#13#10'b'#13#10'c'#13#10'd'#13#10'e'",
         "True"},
        {"IsValidIdent('_a1')", "True"},
        {"IsValidIdent('1a')", "False"},
        {"IsValidIdent('')", "False"},
        {"LastDelimiter('\\.:', 'C:\\dir.x\\file')", "9"},
        {"LastDelimiter('.:', 'C:\\dir.x\\file')", "7"},
        {"LastDelimiter('/', 'abc')", "0"},
        {"IsDelimiter(',;', 'a;b', 2)", "True"},
        {"IsDelimiter(',;', 'a;b', 9)", "False"},
        {"IsPathDelimiter('C:\\a', 3)", "True"},
        {"StrLen('ab'#0'cd')", "2"},
        {"StrLCat('abc', 'defg', 5)", "abcde"},
        {"StrMove('xyz', 'ab', 2)", "abz"},
        {"StrComp('a', 'b') < 0", "True"},
        {"StrLIComp('abX', 'ABy', 2)", "0"},
        {"StrPos('abcabc', 'ca')", "cabc"},
        {"ByteToCharLen('abc', 9)", "3"},
        {"CharToByteIndex('abc', 4)", "0"},
        {"IntToHex(255, 1)", "FF"},
        {"StrToIntDef('$1F', 0)", "31"},
        {"SysErrorMessage(5)", "Accesso negato."},
        {"GetLocaleStr(1040, 14, '.')", "."},
        {"AllocMem(10)",
         "EScriptError: AllocMem is not available to scripts on this system: scripts have no raw memory"},
    });
    // AnsiExtractQuotedStr returns the quoted part with doubled quotes undone and leaves only the
    // rest in s: the text 'it''s' rest gives it's and leaves " rest". When s does not start with
    // the quote, it returns '' and leaves s as it was.
    EXPECT_EQ(LogOf("var s, q: string; begin s := '''it''''s'' rest'; q := AnsiExtractQuotedStr(s, ''''); "
                    "Log(q); Log(s); s := 'x'; Log('[' + AnsiExtractQuotedStr(s, '''') + ']' + s) end"),
              "it's| rest|[]x");
    // FormatBuf reads only the first 6 characters of the format, '%d%d%d', and writes at most 3
    // characters, so it gives "123" and returns the count 3; the fourth argument is never used.
    EXPECT_EQ(LogOf("var s: string; n: Integer; begin FmtStr(s, '%s-%d', ['a', 1]); Log(s); "
                    "n := FormatBuf(s, 3, '%d%d%dxyz', 6, [1, 2, 3, 4]); Log(s); Log(n) end"),
              "a-1|123|3");
    // ExceptObject is the exception being handled only while inside the except block; once the
    // block ends it is nil.
    EXPECT_EQ(LogOf("begin try raise EConvertError.Create('bad') except Log(ExceptObject.Message) end; "
                    "Log(ExceptObject = nil) end"),
              "bad|True");
}

// Files and folders on drive C:, a real temporary folder; other drives are
// refused as the program refuses them.
TEST(SysUtilsUnit, FilesAndFoldersOnAMappedDrive) {
    // The dati folder holds two .txt files of 5 and 6 bytes with differently cased names, a .pdf
    // file, a dot-named file and an empty subfolder; the searches below count on exactly these.
    TMappedDrive drive;
    WriteFile(drive.Folder() / "dati" / "a.txt", "alpha");
    WriteFile(drive.Folder() / "dati" / "B.TXT", "bravo!");
    WriteFile(drive.Folder() / "dati" / "c.pdf", "c");
    WriteFile(drive.Folder() / "dati" / ".nascosto", "h");
    std::filesystem::create_directories(drive.Folder() / "dati" / "sotto");

    // The second CreateDir fails because the folder exists. FileWrite writes only the count it is
    // given, so "Hello" plus "!!" makes 7 bytes. Seeking from the end answers 7, and seeking to 1
    // leaves 6 bytes, "ello!!", with the next read giving 0. A missing file, a closed handle and a
    // folder each give −1. Renaming onto an existing file fails, and RemoveDir fails while the
    // folder still has a file in it. DeleteFile refuses a folder.
    EXPECT_EQ(
        RunOnDrive(drive, R"(
var h, n: Integer; s: string;
begin
  Log(CreateDir('C:\out')); Log(CreateDir('C:\out')); Log(DirectoryExists('C:\out'));
  h := FileCreate('C:\out\r.txt'); Log(h > 0);
  Log(FileWrite(h, 'Hello, world', 5)); Log(FileWrite(h, '!!', 2)); FileClose(h);
  h := FileOpen('C:\out\r.txt', fmOpenRead or fmShareDenyNone);
  Log(FileSeek(h, 0, 2)); Log(FileSeek(h, 1, 0));
  n := FileRead(h, s, 100); Log(IntToStr(n) + ':' + s); Log(FileRead(h, s, 10)); FileClose(h);
  Log(FileOpen('C:\out\none.txt', fmOpenRead)); Log(FileRead(h, s, 1)); Log(FileOpen('C:\out', fmOpenRead));
  Log(RenameFile('C:\out\r.txt', 'C:\dati\a.txt')); Log(RenameFile('C:\out\r.txt', 'C:\out\s.txt'));
  Log(FileExists('C:\out\r.txt')); Log(FileExists('C:\out\s.txt'));
  Log(RemoveDir('C:\out')); Log(DeleteFile('C:\out\s.txt')); Log(DeleteFile('C:\out\s.txt'));
  Log(DeleteFile('C:\out')); Log(RemoveDir('C:\out'));
end)"),
        "True|False|True|True|5|2|7|1|6:ello!!|0|-1|-1|-1|False|True|False|True|False|True|False|False|True");
    // The refused rename left the existing a.txt untouched.
    EXPECT_EQ(ReadFile(drive.Folder() / "dati" / "a.txt"), "alpha");

    // A search that runs out answers 18. A pattern with no match answers 2, and a missing folder
    // 3. Searching with attribute 0 finds only the three plain files: the subfolder and the
    // dot-named file, which reports as hidden (2), need their attribute asked for. Names are
    // lowercased so the two .txt files print alike whatever case they were written in. FindNext
    // after FindClose answers 18.
    EXPECT_EQ(RunOnDrive(drive, R"(
var SR: TSearchRec; r: Integer; names: string;
begin
  r := FindFirst('C:\dati\*.txt', faAnyFile, SR);
  while r = 0 do begin names := names + LowerCase(SR.Name) + '=' + IntToStr(SR.Size) + ' '; r := FindNext(SR) end;
  FindClose(SR); Log(Trim(names)); Log(r);
  Log(FindFirst('C:\dati\*.doc', faAnyFile, SR)); Log(FindFirst('C:\nowhere\*', faAnyFile, SR));
  names := '';
  r := FindFirst('C:\dati\*', 0, SR);
  while r = 0 do begin names := names + SR.Name + ' '; r := FindNext(SR) end; FindClose(SR);
  Log(Length(Trim(names)) - Length(StringReplace(Trim(names), ' ', '', [rfReplaceAll])) + 1);
  r := FindFirst('C:\dati\sotto', faDirectory, SR); Log(SR.Name + ' ' + IntToStr(SR.Attr and faDirectory));
  FindClose(SR);
  r := FindFirst('C:\dati\.*', faHidden, SR); Log(SR.Name + ' ' + IntToStr(SR.Attr and faHidden));
  FindClose(SR); Log(FindNext(SR));
end)"),
              "a.txt=5 b.txt=6|18|2|3|3|sotto 16|.nascosto 2|18");

    // A plain file reports faArchive (32), a folder faDirectory (16), and a missing name −1.
    // FileAge gives −1 for a missing name and for a folder. ExtractRelativePath takes the folder
    // of its first path as the base, so ..\altro\y.txt; across drives it returns the target
    // unchanged. FileSearch looks in the current folder first and then returns the bare name, and
    // it matches names case-sensitively, so 'b.txt' finds nothing. A failed SetCurrentDir keeps
    // the old folder, and DiskFree of an unknown drive number gives −1.
    EXPECT_EQ(RunOnDrive(drive, R"(
var a: Integer;
begin
  Log(FileGetAttr('C:\dati\a.txt')); Log(FileGetAttr('C:\dati\sotto')); Log(FileGetAttr('C:\dati\none'));
  Log(FileSetAttr('C:\dati\c.pdf', faReadOnly)); Log(FileGetAttr('C:\dati\c.pdf') and faReadOnly);
  Log(FileSetAttr('C:\dati\c.pdf', 0)); Log(FileGetAttr('C:\dati\c.pdf') and faReadOnly);
  a := FileAge('C:\dati\a.txt'); Log(Abs(FileDateToDateTime(a) - Now) < 1);
  Log(FileAge('C:\dati\none')); Log(FileAge('C:\dati\sotto'));
  Log(ExtractFileDir('C:\dati\a.txt')); Log(ExtractFileDir('C:\a.txt')); Log(ExtractFileDir('a.txt'));
  Log(ExtractFileDrive('C:\dati\a.txt')); Log(ExtractFileDrive('\\srv\share\x\y.txt'));
  Log(ExtractFileDrive('dati\a.txt'));
  Log(ExtractRelativePath('C:\dati\sotto\x.txt', 'C:\dati\altro\y.txt'));
  Log(ExtractRelativePath('C:\dati\', 'D:\y.txt'));
  Log(ExpandFileName('C:\dati\sotto\..\.\a.txt'));
  Log(SetCurrentDir('C:\dati')); Log(GetCurrentDir); Log(ExpandFileName('sotto\..\a.txt'));
  Log(FileExists('a.txt')); Log(FileSearch('b.txt', 'C:\x;C:\dati')); Log(FileSearch('B.TXT', 'C:\x;C:\dati'));
  Log(SetCurrentDir('C:\')); Log(FileSearch('B.TXT', 'C:\x;C:\dati'));
  Log(SetCurrentDir('C:\none')); Log(GetCurrentDir);
  Log(DiskFree(3) > 0); Log(DiskSize(3) >= DiskFree(3)); Log(DiskFree(99));
end)"),
              "32|16|-1|0|1|0|0|True|-1|-1|C:\\dati|C:\\||C:|\\\\srv\\share||..\\altro\\y.txt|D:\\y.txt|"
              "C:\\dati\\a.txt|True|C:\\dati|C:\\dati\\a.txt|True||B.TXT|True|C:\\dati\\B.TXT|False|C:\\|"
              "True|True|-1");

    // Refused names raise the program's refusal; nothing happens to the file.
    EXPECT_EQ(RunOnDrive(drive, R"(
var SR: TSearchRec;
begin
  try DeleteFile('Q:\x.txt') except on E: Exception do Log(E.Message) end;
  try FileCreate('C:\dati\..\..\escape.txt') except on E: Exception do Log(E.ClassName) end;
  try FindFirst('Q:\*', faAnyFile, SR) except on E: Exception do Log(E.Message) end;
end)")
                  .substr(0, 30),
              std::string("Unit\xE0 non configurata: Q:\\x.txt").substr(0, 30));
    // The ..\.. path was refused, so nothing was written above the drive's folder.
    EXPECT_FALSE(std::filesystem::exists(drive.Folder().parent_path() / "escape.txt"));
}

// Counts the entries of /proc/self/fd. The count includes the directory's own descriptor and its .
// and .. entries, but it is only compared with an earlier count taken the same way, so the extra
// entries cancel out. Without /proc it returns 0 both times, and the comparison passes trivially.
int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

// Files and searches a script leaves open close with its run; a run cannot
// hold more than its bound of them.
TEST(SysUtilsUnit, HandlesAndSearchesCloseWithTheRun) {
    TMappedDrive drive;
    WriteFile(drive.Folder() / "a.txt", "a");
    // The file gate keeps what it knows of the program's own places for the
    // whole process: asked once first, only the run's own handles are counted.
    EXPECT_EQ(RunOnDrive(drive, "begin Log(FileExists('C:\\a.txt')) end"), "True");
    // This count is taken after the first run, so whatever the file gate keeps open for the
    // process is already included.
    const int before = OpenDescriptors();
    // Ten opens and two searches succeed, since both searches answer 0. Among the hundred further
    // opens the run reaches its bound, and the last one answers −1. None of these handles or
    // searches is closed by the script.
    EXPECT_EQ(RunOnDrive(drive, R"(
var SR, SR2: TSearchRec; i, h: Integer;
begin
  for i := 1 to 10 do h := FileOpen('C:\a.txt', fmOpenRead);
  Log(FindFirst('C:\*', faAnyFile, SR)); Log(FindFirst('C:\*', faAnyFile, SR2));
  for i := 1 to 100 do h := FileOpen('C:\a.txt', fmOpenRead);
  Log(h);
end)"),
              "0|0|-1");
    // Every descriptor the script left open was closed when its run ended.
    EXPECT_EQ(OpenDescriptors(), before);

    // A hundred searches pass the run's bound on open searches, and the refusal reaches the script
    // as a catchable exception with this message.
    EXPECT_NE(RunOnDrive(drive, R"(
var i: Integer; S: array[1..100] of TSearchRec;
begin
  try for i := 1 to 100 do FindFirst('C:\*', faAnyFile, S[i]) except on E: Exception do Log(E.Message) end
end)")
                  .find("Too many open searches"),
              std::string::npos);
    // The searches opened before the refusal were closed with the run.
    EXPECT_EQ(OpenDescriptors(), before);
}

// Every text-building routine stops at the text bound with a failure the
// script catches, before it takes the memory.
TEST(SysUtilsUnit, TextBuildingRoutinesStopAtTheBound) {
    // s := StringOfChar('a', 40000000) succeeds in the Insert case just below, but StrCat of two
    // such texts (80,000,000) is refused, so the bound lies between those sizes. The first case
    // would make 1,000,000 × 320 = 320,000,000 characters. Quoting 40,000,000 quote characters
    // doubles each one. Each 'c' in the date pattern writes a whole date and time. Doubling 1000
    // characters to 2000 stays within the bound.
    ExpectValues({
        {"Length(StringReplace(StringOfChar('a', 1000000), 'a', StringOfChar('b', 320), [rfReplaceAll]))",
         "EOutOfMemory: Out of memory"},
        {"Length(StringOfChar('a', 100000000))", "EOutOfMemory: Out of memory"},
        {"Length(Format('%*d', [100000000, 1]))", "EOutOfMemory: Out of memory"},
        {"Length(StrCat(StringOfChar('a', 40000000), StringOfChar('a', 40000000)))",
         "EOutOfMemory: Out of memory"},
        {"Length(Format('%s%s', [StringOfChar('a', 40000000), StringOfChar('a', 40000000)]))",
         "EOutOfMemory: Out of memory"},
        {"Length(StringReplace(StringOfChar('a', 1000), 'a', 'bb', [rfReplaceAll]))", "2000"},
        {"Length(QuotedStr(StringOfChar('''', 40000000)))", "EOutOfMemory: Out of memory"},
        {"Length(FormatDateTime(StringOfChar('c', 4000000), EncodeDate(2024, 3, 5) + 0.25))", "EOutOfMemory: Out of memory"},
    });
    // The refused Insert leaves s as it was, so its length is still 40,000,000.
    EXPECT_EQ(
        LogOf("var s: string; begin s := StringOfChar('a', 40000000); "
              "try Insert(s, s, 1) except on E: EOutOfMemory do Log(E.Message) end; Log(Length(s)) end"),
        "Out of memory|40000000");

    // The texts that would pass the bound are refused before they are built:
    // a 320-million-character replacement takes no more than its input.
#if !defined(__SANITIZE_ADDRESS__)
    for (const char* expression :
         {"StringReplace(StringOfChar('a', 1000000), 'a', StringOfChar('b', 320), [rfReplaceAll])",
          "StringOfChar('a', 100000000)", "Format('%*d', [100000000, 1])"}) {
        // The peak is measured from here. 32ll << 20 is 33,554,432 bytes, about a tenth of the
        // 320,000,000 characters the first expression would have built, so staying below it shows
        // the text was refused before its memory was taken.
        testsupport::PeakMemory peak;
        EXPECT_EQ(LogOf(std::string("begin try Log(Length(") + expression +
                        ")) except on E: EOutOfMemory do Log('refused') end end"),
                  "refused")
            << expression;
        // Where the peak cannot be measured, only the refusal itself is checked.
        if (peak.Available())
            EXPECT_LT(peak.Bytes(), 32ll << 20) << expression;
    }
#endif
}

} // namespace
