/*
 * Checks how the service finds, waits for and files spools in "Spool". In a full run, a first scan
 * comes after a fixed count of pauses, a watch then takes files dropped later, and a stop request
 * ends the run. Other tests call ScanSpoolFolder or ProcessFiles directly to check the log lines,
 * the Busy guard, the wait for a writer to close its file, and that a file that vanishes or is a
 * symbolic link leaves the rest alone. Two subclasses override WaitFileReady so they can remove or
 * add a file just before the service reads one. Each test builds its own ServiceFixture, so no
 * folders, logs or stop requests are shared.
 */
#include "ServiceTestSupport.h"

#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testsupport::BinarySpoolBytes;
using testsupport::Eventually;
using testsupport::Exists;
using testsupport::kHangGuard;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WatchArmed;
using testsupport::WriteFile;

// Logging and detail logging with a large MaxLog, so whole runs of lines can be compared;
// DetailLinesNeedDetailLogging shows what remains with LogDetail="0".
constexpr const char* kLoggingOn = "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\"/>";

// Drops a file into the folder in one step, as a finished writer would.
void Drop(ServiceFixture& f, const std::string& name, const std::string& bytes) {
    // The file is first written under a hidden name and then renamed, so the service only ever
    // sees it whole under its final name.
    WriteFile(f.folder / ".incoming", bytes);
    std::filesystem::rename(f.folder / ".incoming", f.folder / ("Spool/" + name));
}

// The ".txt" and ".spool" files already present are filed by the first scan, ".prn" matches
// neither listing, and files dropped after the watch is armed reach "MSpool".
TEST(SpoolWatch, TheServiceFilesWhatItFindsAndWhatArrivesThenStopsOnRequest) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/early.txt", "Utente=a\r\nx\r\n");
    WriteFile(f.folder / "Spool/early.spool", BinarySpoolBytes("Utente=b", "y"));
    WriteFile(f.folder / "Spool/other.prn", "Utente=c\r\n");
    auto service = f.MakeService();
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });

    // The first scan runs after the eleven pauses, without any notification.
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/early.txt"); }));
    // f.sleeps counts calls to the environment's sleep. Exactly eleven have run by the time the
    // first file is filed, and no file change was needed to start the scan.
    EXPECT_EQ(f.sleeps.load(), 11);
    EXPECT_TRUE(Exists(f.folder / "MSpool/early.spool"));
    // Files arriving before the watch is armed wait for the next change.
    ASSERT_TRUE(Eventually(WatchArmed));

    // Each drop waits for the one before it to be filed, so the second "a.txt" cannot replace the
    // first while it is still in "Spool".
    Drop(f, "a.txt", "Utente=rossi\r\nuno\r\n");
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/a.txt"); }));
    Drop(f, "b.spool", BinarySpoolBytes("Utente=verdi", "due"));
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/b.spool"); }));
    Drop(f, "a.txt", "Utente=rossi\r\ntre\r\n");
    // "MSpool/a.txt" is already taken, so the second file is filed as "a_1.txt". The content check
    // shows it is the later "tre" file and not the earlier one renamed.
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/a_1.txt"); }));
    EXPECT_EQ(ReadFile(f.folder / "MSpool/a_1.txt"), "Utente=rossi\r\ntre\r\n");

    // The stop ends the watch loop and the service with its lines; how soon
    // depends on the machine's load.
    f.requests.RequestStop();
    // kHangGuard bounds the wait, so a watch loop that never ends fails the test instead of
    // blocking it; 0 is the run's result after a requested stop.
    ASSERT_EQ(run.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_EQ(run.get(), 0);
    // ".prn" is matched by neither the "*.spool" nor the "*.txt" listing, so it stays where it
    // was.
    EXPECT_TRUE(Exists(f.folder / "Spool/other.prn"));

    const auto lines = testsupport::LogMessages(f.DayLog());
    const std::string spool = f.folder / "Spool/";
    // The first scan lists ".spool" files before ".txt" ones. Each listing logs its count, and
    // each file logs a full block from "Inizio" to "Fine conversione". With no templates, every
    // file logs "Nessun Template Individuato.". Only this prefix is compared, because later lines
    // depend on when the drops arrive.
    const std::vector<std::string> firstScan = {
        "Controllo presenza Spool.",
        "File trovati: 1",
        "Create Strutture...",
        "Creato PaintBox...",
        "Inizio conversione: " + spool + "early.spool",
        "Nessun Template Individuato.",
        "Fine conversione: " + spool + "early.spool",
        "Controllo presenza Txt.",
        "File trovati: 1",
        "Create Strutture...",
        "Creato PaintBox...",
        "Inizio conversione: " + spool + "early.txt",
        "Nessun Template Individuato.",
        "Fine conversione: " + spool + "early.txt",
    };
    ASSERT_GE(lines.size(), firstScan.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + firstScan.size()), firstScan);
    // The dropped binary spool goes through the same conversion, which shows the watch takes
    // ".spool" files as well as ".txt".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Inizio conversione: " + spool + "b.spool"), lines.end())
        << f.DayLog();
}

// The stop is requested before RunService starts, yet all eleven pauses and the first scan still
// run: "early.txt" is filed, then the run returns 0 and StopRequested is set.
TEST(SpoolWatch, AStopDuringThePausesLetsThemAndTheFirstScanRunThenEnds) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/early.txt", "Utente=a\r\n");
    auto service = f.MakeService();
    f.requests.RequestStop();
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });
    ASSERT_EQ(run.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_EQ(run.get(), 0);
    EXPECT_EQ(f.sleeps.load(), 11);
    EXPECT_TRUE(service->StopRequested);
    EXPECT_TRUE(Exists(f.folder / "MSpool/early.txt"));
}

// With nothing to convert, the scan logs only the two checks with their zero counts. No "Create
// Strutture..." line appears, "Spool" is created and "MSpool" is not.
TEST(SpoolWatch, AnEmptyFolderCreatesNoEngine) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    auto service = f.MakeService();
    service->ReadConfiguration();
    service->ScanSpoolFolder();
    EXPECT_EQ(testsupport::LogMessages(f.DayLog()),
              (std::vector<std::string>{"Controllo presenza Spool.", "File trovati: 0",
                                        "Controllo presenza Txt.", "File trovati: 0"}));
    EXPECT_TRUE(std::filesystem::is_directory(f.folder / "Spool"));
    EXPECT_FALSE(Exists(f.folder / "MSpool"));

    // A scan is never entered while another runs.
    service->Busy = true;
    service->RescanRequested = true;
    service->ScanSpoolFolder();
    EXPECT_FALSE(service->RescanRequested);
    EXPECT_EQ(testsupport::LogMessages(f.DayLog()).back(), "In Esecuzione...");
}

TEST(SpoolWatch, DetailLinesNeedDetailLogging) {
    ServiceFixture f;
    // With LogDetail="0", the checks, counts and conversion lines are dropped, and only the
    // template line is left.
    auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"0\" DebugLevel=\"1\"/>");
    WriteFile(f.folder / "Spool/a.txt", "Utente=a\r\n");
    service->ScanSpoolFolder();
    EXPECT_EQ(testsupport::LogMessages(f.DayLog()), std::vector<std::string>{"Nessun Template Individuato."});
}

// The writer keeps "held.txt" open. Each pause must be 500 ms, and the file is closed on the
// third, so ProcessFiles reads it only after exactly three pauses.
TEST(SpoolWatch, AFileOpenForWritingIsReadOnlyOnceClosed) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    auto environment = f.Environment();
    std::filesystem::create_directory(f.folder / "Spool");
    const std::string path = f.folder / "Spool/held.txt";
    int writer = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "Utente=a\r\n", 10), 10);
    int sleeps = 0;
    // Each pause also checks that the file is still in "Spool", which proves nothing was taken
    // while the writer held it.
    environment.Sleep = [&](std::chrono::milliseconds duration) {
        EXPECT_EQ(duration, 500ms);
        EXPECT_TRUE(Exists(path)); // not taken while the writer holds it
        if (++sleeps == 3) {
            ::close(writer);
            writer = -1;
        }
    };
    // Built directly from this environment, so the service uses the Sleep set above.
    service::TOrvexImpaginex service(environment, f.requests);
    service.ReadConfiguration();
    service.ProcessFiles("*.txt");
    EXPECT_EQ(sleeps, 3);
    EXPECT_TRUE(Exists(f.folder / "MSpool/held.txt"));
}

// The writer is closed only after ProcessFiles returns. The service gives up after 100 pauses,
// leaves the file in "Spool" and ends the log with "Esubero Tempo di Attesa" and the path.
TEST(SpoolWatch, AWriterThatNeverFinishesIsSkippedAfterAHundredRetries) {
    ServiceFixture f;
    auto service = f.ConfiguredService(kLoggingOn);
    const std::string path = f.folder / "Spool/held.txt";
    const int writer = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    service->ProcessFiles("*.txt");
    ::close(writer);
    EXPECT_EQ(f.sleeps.load(), 100);
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(testsupport::LogMessages(f.DayLog()).back(), "Esubero Tempo di Attesa: " + path);
}

// The file vanishes between the writer probe and the reading.
class VanishingService : public service::TOrvexImpaginex {
public:
    using TOrvexImpaginex::TOrvexImpaginex;
    // Reports every file as ready, but first deletes any whose path contains "bad", so the read
    // that follows fails.
    bool WaitFileReady(const std::string& path) override {
        if (path.find("bad") != std::string::npos)
            std::filesystem::remove(path);
        return true;
    }
};

// The failed read of "bad.txt" is logged as "Errore Elaborazione" with the system's message, and
// the batch still converts "good.txt" to the end.
TEST(SpoolWatch, AFileThatCannotBeReadDoesNotStopTheRestOfTheBatch) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    VanishingService service(f.Environment(), f.requests);
    service.ReadConfiguration();
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/bad.txt", "Utente=a\r\n");
    WriteFile(f.folder / "Spool/good.txt", "Utente=b\r\n");
    service.ProcessFiles("*.txt");
    EXPECT_TRUE(Exists(f.folder / "MSpool/good.txt"));
    const auto lines = testsupport::LogMessages(f.DayLog());
    const std::string bad = f.folder / "Spool/bad.txt";
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Errore Elaborazione: Cannot open file \"" + bad + "\". No such file or directory"),
              lines.end());
    EXPECT_EQ(lines.back(), "Fine conversione: " + (f.folder / "Spool/good.txt"));
}

// The link in "Spool" is not followed. The link and its target both stay, and no "MSpool" is made.
TEST(SpoolWatch, SymbolicLinksInSpoolAreLeftAlone) {
    ServiceFixture f;
    auto service = f.MakeService();
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "secret.txt", "Utente=x\r\n");
    ASSERT_EQ(::symlink((f.folder / "secret.txt").c_str(), (f.folder / "Spool/link.txt").c_str()), 0);
    service->ScanSpoolFolder();
    EXPECT_TRUE(std::filesystem::is_symlink(f.folder / "Spool/link.txt"));
    EXPECT_TRUE(Exists(f.folder / "secret.txt"));
    EXPECT_FALSE(Exists(f.folder / "MSpool"));
}

// With Log on, PaintBoxError writes the given text as one general line, with nothing added to it.
TEST(SpoolWatch, DocumentErrorsAreGeneralLines) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->Log = true;
    core::TObject sender;
    service->PaintBoxError(sender, "0004 pagina");
    EXPECT_EQ(testsupport::LogMessages(f.DayLog()), std::vector<std::string>{"0004 pagina"});
}

// Drops "late.spool" while the first scan takes its last file: after the
// ".spool" listing, before the watch is armed.
class LateArrivalService : public service::TOrvexImpaginex {
public:
    using TOrvexImpaginex::TOrvexImpaginex;
    // On the first readiness check of "early.txt", it writes "late.spool" beside it, once only
    // because of dropped. The ".spool" listing has already been taken by then, and the watch is
    // not yet armed.
    bool WaitFileReady(const std::string& path) override {
        if (path.find("early.txt") != std::string::npos && !dropped) {
            dropped = true;
            WriteFile(path.substr(0, path.rfind('/')) + "/late.spool", BinarySpoolBytes("Utente=t", "x"));
        }
        return true;
    }
    bool dropped = false;
};

// "late.spool" must be filed even though it missed the first scan's listing. The Eventually result
// is kept, so the stop is always requested before the assertions.
TEST(SpoolWatch, AFileArrivingBeforeTheWatchIsArmedIsNotLeftWaiting) {
    ServiceFixture f;
    f.WriteConfiguration(kLoggingOn);
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/early.txt", "Utente=a\r\n");
    LateArrivalService service(f.Environment(), f.requests);
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(service); });
    const bool filed = Eventually([&] { return Exists(f.folder / "MSpool/late.spool"); });
    f.requests.RequestStop();
    ASSERT_EQ(run.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_TRUE(service.dropped);
    EXPECT_TRUE(filed) << f.DayLog();
}

} // namespace
