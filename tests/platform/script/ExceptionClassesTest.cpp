// The class library's exception classes as scripts make, raise and catch them.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Each constructor form stores both message and help context. CreateFmtHelp('n%d', [7], 34) gives
// 'n7' and 34, logged as 'n734', and CreateResFmtHelp('%d', [1], 6) logs '16'. The resource forms
// here take their first argument as the text, and CreateRes(65000) gives an empty message.
TEST(ScriptExceptionClasses, EveryConstructorSetsMessageAndHelpContext) {
    // Calling CreateFmt without its argument list raises 'Not enough parameters', which the script
    // catches as an ordinary Exception.
    RunCases({
        {"Create", "begin try raise EAbort.Create('stop') except on E: Exception do Log(E.ClassName + ' ' + "
                   "E.Message + ' ' + IntToStr(E.HelpContext)) end end",
         "EAbort stop 0"},
        {"CreateFmt", "var E: Exception; begin E := Exception.CreateFmt('%d of %s', [3, 'five']); Log(E.Message) end",
         "3 of five"},
        {"CreateHelp and CreateFmtHelp",
         "var E: Exception; begin E := EConvertError.CreateHelp('m', 12); Log(E.Message + IntToStr(E.HelpContext)); "
         "E := EInOutError.CreateFmtHelp('n%d', [7], 34); Log(E.Message + IntToStr(E.HelpContext)) end",
         "m12|n734"},
        {"resource constructors take the resource's text",
         "var E: Exception; begin E := Exception.CreateRes('text'); Log(E.Message); "
         "E := Exception.CreateResFmt('%s!', ['hi']); Log(E.Message); "
         "E := Exception.CreateResHelp('r', 5); Log(E.Message + IntToStr(E.HelpContext)); "
         "E := Exception.CreateResFmtHelp('%d', [1], 6); Log(E.Message + IntToStr(E.HelpContext)); "
         "E := Exception.CreateRes(65000); Log('[' + E.Message + ']') end",
         "text|hi!|r5|16|[]"},
        {"Message and HelpContext are writable",
         "var E: Exception; begin E := EOSError.Create('a'); E.Message := 'b'; E.HelpContext := 9; "
         "try raise E except on X: EOSError do Log(X.Message + IntToStr(X.HelpContext)) end end",
         "b9"},
        {"argument counts are checked", "begin try Exception.CreateFmt('x') except on E: Exception do Log(E.Message) end end",
         "Not enough parameters"},
    });
}

// Pairs of a class and the parent it is expected to descend from.
TEST(ScriptExceptionClasses, EachClassSitsUnderItsClassLibraryParent) {
    const std::pair<const char*, const char*> classes[] = {
        {"EAbort", "Exception"},           {"EOutOfMemory", "EHeapException"},
        {"EInvalidPointer", "EHeapException"}, {"EInOutError", "Exception"},
        {"EIntError", "EExternal"},        {"EDivByZero", "EIntError"},
        {"ERangeError", "EIntError"},      {"EIntOverflow", "EIntError"},
        {"EMathError", "EExternal"},       {"EInvalidOp", "EMathError"},
        {"EZeroDivide", "EMathError"},     {"EOverflow", "EMathError"},
        {"EUnderflow", "EMathError"},      {"EInvalidCast", "Exception"},
        {"EConvertError", "Exception"},    {"EAccessViolation", "EExternal"},
        {"EPrivilege", "EExternal"},       {"EControlC", "EExternal"},
        {"EStackOverflow", "EExternal"},   {"EVariantError", "Exception"},
        {"EPropReadOnly", "Exception"},    {"EPropWriteOnly", "Exception"},
        {"EExternalException", "EExternal"}, {"EAssertionFailed", "Exception"},
        {"EAbstractError", "Exception"},   {"EIntfCastError", "Exception"},
        {"EInvalidContainer", "Exception"}, {"EInvalidInsert", "Exception"},
        {"EPackageError", "Exception"},    {"EOSError", "Exception"},
        {"EExternal", "Exception"},
    };
    for (const auto& [name, parent] : classes) {
        SCOPED_TRACE(name);
        // Copies to std::string so the script text can be joined with +.
        const std::string n = name, p = parent;
        // The first handler catches by the parent, so a pass shows the class descends from it, and
        // it logs the class name. The second raise meets an EConvertError handler first. That
        // handler must catch only EConvertError, and every other class must fall through to
        // Exception, logging 'y'.
        EXPECT_EQ(LogOf("begin try raise " + n + ".Create('x') except on E: " + p + " do Log(E.ClassName) end; " +
                        "try raise " + n + ".Create('y') except on E: EConvertError do Log('wrong'); on E: Exception " +
                        "do Log(E.Message) end end"),
                  n == "EConvertError" ? n + "|wrong" : n + "|y");
    }
}

// Failures the interpreter raises on its own belong to the matching classes. With the zeroed z, 1
// div z raises EDivByZero, caught as EIntError, and 1 / z raises EZeroDivide, caught as
// EMathError. A bad index raises ERangeError, caught as EExternal.
TEST(ScriptExceptionClasses, TheInterpretersFailuresAreTheirClasses) {
    RunCases({
        {"integer division", "var z: Integer; begin try Log(1 div z) except on E: EIntError do Log(E.ClassName) end end",
         "EDivByZero"},
        {"float division", "var z: Double; begin try Log(1 / z) except on E: EMathError do Log(E.ClassName) end end",
         "EZeroDivide"},
        {"range", "var a: array[1..2] of Integer; begin try a[3] := 1 except on E: EExternal do Log(E.ClassName) end end",
         "ERangeError"},
    });
}

} // namespace
