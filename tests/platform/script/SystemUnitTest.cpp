// The System unit as scripts see it: values of the class library's variants
// (dates, variant arrays, conversions) where mistakes are likely.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Each script logs its lines; a failure inside is logged as "Class: message".
void ExpectLogs(const std::vector<TCase>& cases) {
    RunCases(cases);
}

TEST(ScriptSystemUnit, DatesAreDateVariants) {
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

TEST(ScriptSystemUnit, TObjectIsTheRootOfEveryClass) {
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
