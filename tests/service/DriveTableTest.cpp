// Windows file names mapped onto this machine through the drive table of
// "Stampora.cfg".
#include "ServiceTestSupport.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "platform/system/WindowsPaths.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using platform::system::TPathRefused;
using platform::system::TWindowsPathMap;
using testsupport::ServiceFixture;

// Drive keys are taken with or without a colon and in either case, and shares are compared without
// case. Map resolves ".", ".." and repeated separators, places names with no drive under the given
// base, and converts the name to UTF-8.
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
             // C: maps to /srv/cc, not /srv/c, because the later entry replaced the earlier one.
             Case{"C:\\out\\rossi\\a.pdf", "/srv/cc/out/rossi/a.pdf"},
             Case{"c:/out//./a.pdf", "/srv/cc/out/a.pdf"}, Case{"d:a.txt", "/srv/d/a.txt"},
             Case{"\\\\server\\DATI\\x\\..\\y.xls", "/mnt/dati/y.xls"}, Case{"out\\a.pdf", "/prog/out/a.pdf"},
             Case{"\\out\\a.pdf", "/prog/out/a.pdf"},
             Case{"C:\\perch\xE9.pdf", "/srv/cc/perch\xC3\xA9.pdf"}, // names on disk are UTF-8
         })
        EXPECT_EQ(map.Map(c.name, "/prog/"), c.path) << c.name;

    // Refused names are a drive or share missing from the table, a server with no share part, and
    // any ".." that climbs above the drive, share or base once earlier components are resolved;
    // C:\a\..\..\b climbs one level too high.
    for (const char* refused : {"E:\\a.pdf", "\\\\altro\\dati\\a.pdf", "\\\\server\\", "C:\\..\\etc\\passwd",
                                "..\\a.pdf", "C:\\a\\..\\..\\b"})
        EXPECT_THROW(map.Map(refused, "/prog/"), TPathRefused) << refused;
    // A drive key must be a single letter, with or without a colon, and a share key needs both a
    // server and a share name.
    EXPECT_THROW(map.Add("CD", "/x"), TPathRefused);
    EXPECT_THROW(map.Add("\\\\solo", "/x"), TPathRefused);
}

// A relative Folder such as uscita is taken under the program folder; a Drive with no Folder is
// skipped with a log line and leaves its letter unmapped.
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
    EXPECT_NE(f.DayLog().find("Voce di Stampora.cfg ignorata: Drive E senza Folder"), std::string::npos)
        << f.DayLog();
}

// A mistake elsewhere in "Stampora.cfg" costs only the settings it costs:
// the drive table and the printer map are read ahead of them, so outputs are
// still written. Faulty entries of the table are skipped, the others read,
// and named in the log once "Log" is read.
TEST(DriveTable, IsReadAheadOfEveryMistakeAndSkipsOnlyFaultyEntries) {
    // Four faulty entries and two good ones: a Drive with no Folder, a two-letter drive, a share
    // with no share name and a Printer with no Queue, then drive C on the folder C and a printer
    // name mapped to a queue.
    constexpr const char* kEntries = "<Drive Letter=\"E\"/><Drive Letter=\"CD\" Folder=\"x\"/>"
                                     "<Share Prefix=\"\\\\solo\" Folder=\"/mnt/x\"/><Printer Name=\"P\"/>"
                                     "<Drive Letter=\"C\" Folder=\"C\"/>"
                                     "<Printer Name=\"HP LaserJet 4250\" Queue=\"hp4250\"/>";
    struct Case {
        const char* name;
        std::string xml;
        // In the first case Log stays on without LogDetail; in the other two Log ends up off, so
        // the skipped entries must not appear in the log.
        bool logged; // "Log" was read before the mistake
    };
    for (const Case& c : {
             Case{"Log without LogDetail", std::string("<C Log=\"True\" DebugLevel=\"1\">") + kEntries + "</C>",
                  true},
             Case{"SessionsGroup without Active",
                  std::string("<C Log=\"1\" LogDetail=\"1\">") + kEntries +
                      "<SessionsGroup Name=\"a\" Session=\"a.prn\"/></C>",
                  false},
             Case{"weekday without Skedula",
                  std::string("<C Log=\"1\" LogDetail=\"1\"><Friday StartTime=\"10:00:00\"/>") + kEntries +
                      "</C>",
                  false},
         }) {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "Modelli");
        // The template's first line must start with FATTURA and its one output saves
        // C:\out\doc.pdf; it is packed with the default template password so the service can open
        // it.
        testsupport::WriteFile(
            f.folder / "Modelli/t.zvg",
            platform::container::Pack("<M SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"10\" PD=\"0\">"
                                      "<__mr N=\"1\" T=\"0\" D=\"0\" A=\"6\" O=\"=\" V=\"FATTURA\"/>"
                                      "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\doc.pdf\" S=\"\" TQ=\"100\"/></M>",
                                      std::string(platform::container::kDefaultTemplatePassword)));
        auto service = f.ConfiguredService(c.xml);
        // The first spool line names the user and the second matches the template, so one
        // conversion runs.
        testsupport::WriteFile(f.folder / "Spool/a.txt", "Utente=rossi\r\nFATTURA 1\r\n");
        service->ProcessFiles("*.txt");

        // C: maps to the folder C under the program folder, so the PDF shows the drive table was
        // read even in the cases that lose Log.
        EXPECT_TRUE(testsupport::Exists(f.folder / "C/out/doc.pdf")) << f.DayLog();
        // The spool file is moved to OldSpool once it has been processed.
        EXPECT_TRUE(testsupport::Exists(f.folder / "OldSpool/a.txt"));
        EXPECT_EQ(service->Log, c.logged);
        auto backEnd = std::make_unique<platform::printer::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("hp4250", {10, 10, 100, 100});
        // FindPrinter asks the installed back end, so a memory back end that holds the queue
        // hp4250 is set first, and removed afterwards so that later code starts without one.
        platform::printer::Printer().SetBackEnd(std::move(backEnd));
        EXPECT_EQ(platform::printer::Printer().FindPrinter("HP LaserJet 4250"), "hp4250");
        platform::printer::Printer().SetBackEnd(nullptr);

        const std::string log = f.DayLog();
        for (const char* skipped : {"Drive E senza Folder", "Unit\xc3\xa0 non valida: CD",
                                    "Unit\xc3\xa0 non valida: \\\\solo", "Printer P senza Queue"}) {
            // Each skipped entry must be named exactly when Log was in force.
            const bool found = log.find(std::string("Voce di Stampora.cfg ignorata: ") + skipped) != std::string::npos;
            EXPECT_EQ(found, c.logged) << skipped << "\n" << log;
        }
    }
}

} // namespace

namespace {

// The log's prefix is a Windows name through the same table; a refused one
// leaves the log in the program folder with the reason as its first line.
TEST(DriveTable, SaveLogPathIsMappedOrRefusedWithAReason) {
    {
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "C/Logs");
        // The prefix ends in a separator, so the mapped folder C/Logs/ holds the log and the file
        // name follows it directly.
        auto service =
            f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" GGMaxLog=\"1\" SaveLogPath=\"C:\\Logs\\\">"
                                "<Drive Letter=\"C\" Folder=\"C\"/></C>");
        EXPECT_EQ(service->SaveLogPath, f.folder / "C/Logs/");
        service->WriteLog(0, "riga");
        EXPECT_EQ(testsupport::ReadFile(f.folder / "C/Logs/Impaginex 2024-03-07.log"),
                  "07/03/2024 10:20:30: riga\r\n");
        // The Windows name itself is never used as a path on this machine.
        EXPECT_FALSE(testsupport::Exists(f.folder / "C:\\Logs\\Impaginex 2024-03-07.log"));
    }
    // The folder is the prefix up to its last separator, checked once when
    // the configuration is read: "C:\Logs" names "C:\".
    {
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "C");
        // With no trailing separator, Logs becomes the start of the file name, so the day file is
        // C/LogsImpaginex 2024-03-07.log and only C must exist.
        auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" GGMaxLog=\"1\" SaveLogPath=\"C:\\Logs\">"
                                           "<Drive Letter=\"C\" Folder=\"C\"/></C>");
        EXPECT_EQ(service->SaveLogPath, f.folder / "C/Logs");
        service->WriteLog(0, "riga");
        EXPECT_TRUE(testsupport::Exists(f.folder / "C/LogsImpaginex 2024-03-07.log"));
    }
    struct Case {
        const char* name;
        const char* reason;
    };
    // The refused prefixes are an unconfigured drive, a relative name that lands in the program's
    // Spool folder, a missing folder with or without a name after it, and a regular file where the
    // folder should be; the reason carries the system error text.
    for (const Case& c : {Case{"Q:\\Logs\\", "Unit\xc3\xa0 Q: non configurata"},
                          Case{"Spool\\", "Percorso nella cartella Spool del programma"},
                          Case{"C:\\Manca\\", "cartella non utilizzabile (No such file or directory)"},
                          Case{"C:\\Manca\\imp-", "cartella non utilizzabile (No such file or directory)"},
                          Case{"C:\\file\\imp-", "cartella non utilizzabile (Not a directory)"}}) {
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "C");
        testsupport::WriteFile(f.folder / "C/file", "");
        auto service =
            f.ConfiguredService(std::string("<C Log=\"1\" LogDetail=\"1\" GGMaxLog=\"1\" SaveLogPath=\"") +
                                c.name + "\"><Drive Letter=\"C\" Folder=\"C\"/></C>");
        // On refusal SaveLogPath falls back to the program folder.
        EXPECT_EQ(service->SaveLogPath, f.folder.Path()) << c.name;
        const auto lines = testsupport::LogMessages(f.DayLog());
        // The refusal is the day log's only message, and it quotes the prefix as written.
        ASSERT_EQ(lines.size(), 1u) << f.DayLog();
        EXPECT_EQ(lines[0].rfind("SaveLogPath rifiutato, log nella cartella del programma: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
    }
}

// Sessions named in the configuration come in as Windows-1252; one whose
// file name had no Windows-1252 form is logged and left out. Printer names
// map onto queues.
TEST(DriveTable, SessionNamesAndPrinterQueuesOfTheConfiguration) {
    // The configuration is UTF-8 and each session file name is stored in Windows-1252, so C3 A0
    // becomes E0; a name with no such form, here one starting with capital omega, is logged with ?
    // in its place and left out of Sessions.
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
    // Printer names match without regard to case.
    EXPECT_EQ(platform::printer::Printer().FindPrinter("hp laserjet 4250"), "hp4250");
    service.reset(); // the service object's settings go with it
    // The printer map belongs to the service, so once the service is destroyed the name no longer
    // maps to a queue.
    EXPECT_FALSE(platform::printer::Printer().FindPrinter("HP LaserJet 4250"));
    platform::printer::Printer().SetBackEnd(nullptr);
}

} // namespace
// A drive on "/" or on a folder that holds the program folder, by its name
// or through a link, is named at start; it stays in the table. Drives inside
// the program folder or elsewhere are not.
TEST(DriveTable, ADriveThatHoldsTheProgramFolderIsNamedAtStart) {
    ServiceFixture f;
    const std::string program = f.folder.Path();
    // The program folder path ends in a separator, so the first parent_path only drops it and the
    // second gives the folder that holds the program folder.
    const std::string parent = std::filesystem::path(program).parent_path().parent_path().string();
    // su is a link to the parent folder, so the share on su holds the program folder only through
    // the link.
    std::filesystem::create_directory_symlink("..", f.folder / "su");
    std::filesystem::create_directories(f.folder / "C");
    // R on / and P on the parent hold the program folder by name, and the share holds it through
    // the link; C lies inside it, Q is the program folder itself and N does not exist, so none of
    // those three is named.
    auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"100000\">"
                                       "<Drive Letter=\"R\" Folder=\"/\"/>"
                                       "<Drive Letter=\"P\" Folder=\"" +
                                       parent +
                                       "\"/>"
                                       "<Share Prefix=\"\\\\srv\\su\" Folder=\"su\"/>"
                                       "<Drive Letter=\"C\" Folder=\"C\"/>"
                                       "<Drive Letter=\"Q\" Folder=\"" +
                                       program +
                                       "\"/>"
                                       "<Drive Letter=\"N\" Folder=\"/nessuna/cartella\"/></C>");
    const auto line = [&](const std::string& drive, const std::string& folder) {
        return "Unit\xc3\xa0 " + drive + " sulla cartella " + folder +
               ", che contiene la cartella del programma " + program;
    };
    // There is one line for each drive that holds the program folder, in configuration order; each
    // drive letter is shown with its colon, and the share's folder is shown as written under the
    // program folder, not resolved.
    EXPECT_EQ(
        testsupport::LogMessages(f.DayLog()),
        (std::vector<std::string>{line("R:", "/"), line("P:", parent), line("\\\\srv\\su", program + "su")}));
    // A drive named at start is still mapped.
    EXPECT_EQ(service->PathMap.Map("R:\\etc\\hosts", program), "/etc/hosts");
    EXPECT_EQ(service->PathMap.Map("P:\\altro.txt", program), parent + "/altro.txt");
}

