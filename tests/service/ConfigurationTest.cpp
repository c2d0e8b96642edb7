/*
 * Tests ReadConfiguration on a service built by ServiceFixture. It covers the start values when
 * there is no file and each attribute and child read from a full file. It also covers how a bad
 * value partway through keeps what was read before it, leaves later settings unread or falls back
 * to a default, with a general-error line logged in the case where Log was already read as true.
 * StrToTimeOfDay is checked on its own for the HH:MM:SS times that the weekday children use.
 */
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ServiceFixture;
using namespace std::chrono_literals;

TEST(Configuration, AMissingFileKeepsTheStartValues) {
    ServiceFixture f;
    auto service = f.MakeService();
    // A missing configuration file is not an error, and every setting keeps its start value.
    service->ReadConfiguration();
    EXPECT_EQ(service->Language, "IT");
    EXPECT_FALSE(service->Log);
    EXPECT_EQ(service->MaxLog, 1);
    EXPECT_EQ(service->DebugLevel, 0);
    EXPECT_TRUE(service->Sessions.empty());
}

TEST(Configuration, EverySettingAndChild) {
    ServiceFixture f;
    f.WriteConfiguration(R"(<?xml version="1.0" encoding="UTF-8"?>
<Impostazioni Language="EN" Log="true" LogDetail="1" MaxLog="250" GGMaxLog="30" SaveLogPath="L:\imp-"
              LoadOptimized="TRUE" PrintServer="0.0" DebugLevel="2">
  <SessionsGroup Active="True" Name="rossi" Session="rossi.prn"/>
  <SessionsGroup Active="False" Name="off" Session="off.prn"/>
  <SessionsGroup Active="2" Name="AZIENDA" Session="azienda.prn"/>
  <Group UserName="rossi" Name="VENDITE"/>
  <Group UserName="rossi" Name="ALTRO"/>
  <Tuesday Skedula="true" StartTime="08:30:15" EndTime="25:00:00"/>
  <Other Anything="x"/>
  <Drive Letter="L" Folder="/var/log"/>
</Impostazioni>)");
    auto service = f.MakeService();
    service->ReadConfiguration();
    EXPECT_EQ(service->Language, "EN");
    EXPECT_TRUE(service->Log);
    EXPECT_TRUE(service->LogDetail);
    EXPECT_EQ(service->MaxLog, 250);
    EXPECT_EQ(service->GGMaxLog, 30);
    // The Drive child maps L: to /var/log, so the Windows path L:\imp- becomes /var/log/imp-.
    EXPECT_EQ(service->SaveLogPath, "/var/log/imp-");
    EXPECT_TRUE(service->LoadOptimized);
    // "0.0" reads as false.
    EXPECT_FALSE(service->PrintServer);
    EXPECT_EQ(service->DebugLevel, 2);
    // Active="False" drops that session while "2" counts as active; each entry is Name=Session.
    EXPECT_EQ(service->Sessions, (core::TStringList{"rossi=rossi.prn", "AZIENDA=azienda.prn"}));
    EXPECT_EQ(service->Groups, (core::TStringList{"rossi=VENDITE", "rossi=ALTRO"}));
    // Values matches the name regardless of case and gives the first of the two groups.
    EXPECT_EQ(core::Values(service->Groups, "ROSSI"), "VENDITE");
    // Schedule is indexed by weekday with Tuesday at 1, and a day with no child keeps Skedula
    // false.
    EXPECT_TRUE(service->Schedule[1].Skedula);
    EXPECT_EQ(service->Schedule[1].StartTime, 8h + 30min + 15s);
    // 25:00:00 is beyond one day, so the end time becomes zero, while 08:30:15 gives 30615
    // seconds.
    EXPECT_EQ(service->Schedule[1].EndTime, 0s);
    EXPECT_FALSE(service->Schedule[0].Skedula);
}

// Each case starts from the start values and shows which settings a fault
// leaves unread.
TEST(Configuration, FaultsEndTheReadingExceptWhereASettingHasItsOwnFallback) {
    struct Case {
        const char* name;
        const char* xml;
        bool log;
        int maxLog;
        bool printServer;
        int debugLevel;
        std::string saveLogPath;
        const char* logged; // start of the "Errore Generale: " line, or null
    } cases[] = {
        {"malformed", "<Config Log=\"true\" LogDetail=\"true\"", false, 1, false, 0, "", nullptr},
        {"LogDetail missing", "<C Log=\"true\" MaxLog=\"5\" PrintServer=\"1\" DebugLevel=\"1\"/>", true, 1,
         false, 0, "", "Errore Generale: Could not convert variant of type (Null) into type (Boolean)"},
        {"Log malformed", "<C Log=\"yes\" LogDetail=\"1\" DebugLevel=\"1\"/>", false, 1, false, 0, "",
         nullptr},
        {"child fault", "<C Log=\"1\" LogDetail=\"1\"><SessionsGroup Name=\"a\"/></C>", false, 1, false, 0,
         "", nullptr},
        {"weekday fault", "<C Log=\"1\" LogDetail=\"1\"><Friday StartTime=\"10:00:00\"/></C>", false, 1,
         false, 0, "", nullptr},
        {"MaxLog fault",
         "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"x\" GGMaxLog=\"1\" SaveLogPath=\"p\\\" "
         "PrintServer=\"True\" DebugLevel=\"3\"/>",
         true, 1, true, 3, "",
         "SaveLogPath rifiutato, log nella cartella del programma: cartella non utilizzabile (No such file or "
         "directory): p\\"},
        {"GGMaxLog fault", "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"7\" GGMaxLog=\"\" SaveLogPath=\"p\\\"/>",
         true, 7, false, 0, "", nullptr},
        {"fallbacks",
         "<C Log=\"1\" LogDetail=\"0\" PrintServer=\"maybe\" DebugLevel=\"2.5\" LoadOptimized=\"\"/>", true,
         1, false, 0, "", nullptr},
    };
    // For example, with LogDetail missing, Log is already true when the conversion fails, so
    // MaxLog 5, PrintServer 1 and DebugLevel 1 stay unread and the error is logged. A bad MaxLog
    // keeps 1, but the settings after it are still read.
    for (const Case& c : cases) {
        ServiceFixture f;
        f.WriteConfiguration(c.xml);
        auto service = f.MakeService();
        service->ReadConfiguration();
        EXPECT_EQ(service->Log, c.log) << c.name;
        EXPECT_EQ(service->MaxLog, c.maxLog) << c.name;
        EXPECT_EQ(service->PrintServer, c.printServer) << c.name;
        EXPECT_EQ(service->DebugLevel, c.debugLevel) << c.name;
        // A log line makes the empty prefix the program folder.
        // A Windows name without drive lies in the program folder.
        if (service->SaveLogPath != f.folder.Path()) {
            // When SaveLogPath is not the program folder, it is empty or the given name under the
            // fixture folder.
            EXPECT_EQ(service->SaveLogPath, c.saveLogPath.empty() ? "" : f.folder / c.saveLogPath) << c.name;
        }
        const std::string log = f.DayLog();
        if (c.logged) {
            // The fixture supplies a fixed timestamp, and each log line ends in CR LF.
            EXPECT_EQ(log, std::string("07/03/2024 10:20:30: ") + c.logged + "\r\n") << c.name;
        } else {
            EXPECT_EQ(log, "") << c.name;
        }
    }
}

TEST(Configuration, TimesOfDay) {
    using service::TOrvexImpaginex;
    struct Case {
        const char* text;
        std::chrono::seconds value;
    } cases[] = {{"08:30:15", 8h + 30min + 15s},
                 {"23:59:59", 23h + 59min + 59s},
                 {"24:00:00", 0s},
                 {"ab:10:00", 10min},
                 {"10:xx:05", 10h + 5s},
                 {"", 0s},
                 {"7", 7h},
                 {"10:60:00", 0s},
                 {"-1:00:00", 0s}};
    // "ab:10:00" gives 10 minutes because an unreadable part counts as zero, and "7" gives 7 hours
    // with the missing parts zero. An hour of 24, a minute of 60 or a negative hour makes the
    // whole time zero.
    for (const auto& c : cases)
        EXPECT_EQ(TOrvexImpaginex::StrToTimeOfDay(c.text), c.value) << c.text;
}

} // namespace
