// Windows file names mapped onto this machine through the drive table of
// "Stampora.cfg".
#include "ServiceTestSupport.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "platform/system/WindowsPaths.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using platform::system::TPathRefused;
using platform::system::TWindowsPathMap;
using testsupport::ServiceFixture;

TEST(DriveTable, MapsDrivesSharesAndNamesWithoutDrive) {
    TWindowsPathMap map;
    map.Add("c", "/srv/c");
    map.Add("D:", "/srv/d/");
    map.Add("\\\\Server\\Dati", "/mnt/dati");
    map.Add("C:", "/srv/cc"); // a later entry replaces an earlier one
    struct Case {
        const char* name;
        const char* path;
    };
    for (const Case& c : {
             Case{"C:\\out\\rossi\\a.pdf", "/srv/cc/out/rossi/a.pdf"},
             Case{"c:/out//./a.pdf", "/srv/cc/out/a.pdf"}, Case{"d:a.txt", "/srv/d/a.txt"},
             Case{"\\\\server\\DATI\\x\\..\\y.xls", "/mnt/dati/y.xls"}, Case{"out\\a.pdf", "/prog/out/a.pdf"},
             Case{"\\out\\a.pdf", "/prog/out/a.pdf"},
             Case{"C:\\perch\xE9.pdf", "/srv/cc/perch\xC3\xA9.pdf"}, // names on disk are UTF-8
         })
        EXPECT_EQ(map.Map(c.name, "/prog/"), c.path) << c.name;

    for (const char* refused : {"E:\\a.pdf", "\\\\altro\\dati\\a.pdf", "\\\\server\\", "C:\\..\\etc\\passwd",
                                "..\\a.pdf", "C:\\a\\..\\..\\b"})
        EXPECT_THROW(map.Map(refused, "/prog/"), TPathRefused) << refused;
    EXPECT_THROW(map.Add("CD", "/x"), TPathRefused);
    EXPECT_THROW(map.Add("\\\\solo", "/x"), TPathRefused);
}

TEST(DriveTable, IsReadFromTheConfigurationAndAFaultyEntryIsLogged) {
    ServiceFixture f;
    auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\">"
                                       "<Drive Letter=\"C\" Folder=\"uscita\"/>"
                                       "<Share Prefix=\"\\\\srv\\doc\" Folder=\"/mnt/doc\"/>"
                                       "<Drive Letter=\"E\"/></C>");
    EXPECT_EQ(service->PathMap.Map("C:\\a.pdf", f.folder.Path()), f.folder / "uscita/a.pdf");
    EXPECT_EQ(service->PathMap.Map("\\\\srv\\doc\\a.pdf", f.folder.Path()), "/mnt/doc/a.pdf");
    EXPECT_THROW(service->PathMap.Map("E:\\a.pdf", f.folder.Path()), TPathRefused);
    EXPECT_TRUE(service->Log); // the other settings stay read
    EXPECT_NE(f.DayLog().find("Errore Generale: Drive E senza Folder"), std::string::npos) << f.DayLog();
}

} // namespace

namespace {

// The log's prefix is a Windows name through the same table; a refused one
// leaves the log in the program folder with the reason as its first line.
TEST(DriveTable, SaveLogPathIsMappedOrRefusedWithAReason) {
    {
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "C/Logs");
        auto service =
            f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" GGMaxLog=\"1\" SaveLogPath=\"C:\\Logs\\\">"
                                "<Drive Letter=\"C\" Folder=\"C\"/></C>");
        EXPECT_EQ(service->SaveLogPath, f.folder / "C/Logs/");
        service->WriteLog(0, "riga");
        EXPECT_EQ(testsupport::ReadFile(f.folder / "C/Logs/Impaginex 2024-03-07.log"),
                  "07/03/2024 10:20:30: riga\r\n");
        EXPECT_FALSE(testsupport::Exists(f.folder / "C:\\Logs\\Impaginex 2024-03-07.log"));
    }
    for (const char* refused : {"Q:\\Logs\\", "Spool\\"}) {
        ServiceFixture f;
        auto service =
            f.ConfiguredService(std::string("<C Log=\"1\" LogDetail=\"1\" GGMaxLog=\"1\" SaveLogPath=\"") +
                                refused + "\"><Drive Letter=\"C\" Folder=\"C\"/></C>");
        EXPECT_EQ(service->SaveLogPath, f.folder.Path()) << refused;
        EXPECT_NE(f.DayLog().find("SaveLogPath rifiutato, log nella cartella del programma: "),
                  std::string::npos)
            << refused << f.DayLog();
        EXPECT_NE(f.DayLog().find(refused), std::string::npos) << refused;
    }
}

// Sessions named in the configuration come in as Windows-1252; one whose
// file name had no Windows-1252 form is logged and left out. Printer names
// map onto queues.
TEST(DriveTable, SessionNamesAndPrinterQueuesOfTheConfiguration) {
    ServiceFixture f;
    auto service =
        f.ConfiguredService("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<C Log=\"1\" LogDetail=\"1\">"
                            "<SessionsGroup Active=\"1\" Name=\"rossi\" Session=\"Citt\xC3\xA0.prn\"/>"
                            "<SessionsGroup Active=\"1\" Name=\"verdi\" Session=\"\xCE\xA9mega.prn\"/>"
                            "<Printer Name=\"HP LaserJet 4250\" Queue=\"hp4250\"/></C>");
    EXPECT_EQ(service->Sessions, core::TStringList{"rossi=Citt\xE0.prn"});
    EXPECT_NE(f.DayLog().find("Sessione con nome non rappresentabile, ignorata: verdi=?mega.prn"),
              std::string::npos)
        << f.DayLog();
    auto backEnd = std::make_unique<platform::printer::TMemoryPrinterBackEnd>();
    backEnd->AddPrinter("hp4250", {10, 10, 100, 100});
    platform::printer::Printer().SetBackEnd(std::move(backEnd));
    EXPECT_EQ(platform::printer::Printer().FindPrinter("hp laserjet 4250"), "hp4250");
    service.reset(); // the service object's settings go with it
    EXPECT_FALSE(platform::printer::Printer().FindPrinter("HP LaserJet 4250"));
    platform::printer::Printer().SetBackEnd(nullptr);
}

} // namespace
