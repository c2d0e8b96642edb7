// Filing converted spools when "OldSpool" is full or read-only (a small
// tmpfs mounted on it): the spool is converted once, only its filing is
// retried, and the lines name it.
#include "ServiceTestSupport.h"
#include "conversion/spool/UnfiledSpools.h"
#include "platform/container/ProtectedContainer.h"
#include "support/TinyMount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::LogMessages;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

// Direct printing files unrecognised spools in "OldSpool"; without a session
// nothing reaches a printer.
constexpr const char* kPrintServer =
    "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\" PrintServer=\"1\"/>";

TEST(SpoolFiling, AConvertedSpoolThatCannotBeFiledIsNeverConvertedAgain) {
    struct Case {
        const char* what;
        const char* options;
        const char* reason;
    };
    for (const Case& c : {Case{"full", "size=16k", "No space left on device"},
                          Case{"read-only", "ro,size=16k", "Read-only file system"}}) {
        SCOPED_TRACE(c.what);
        ServiceFixture f;
        auto service = f.ConfiguredService(kPrintServer);
        std::optional<testsupport::TinyMount> oldSpool(std::in_place, f.folder / "OldSpool", c.options);
        SKIP_UNLESS_MOUNTED(*oldSpool);
        oldSpool->Fill();
        const std::string spool = f.folder / "Spool/lavoro.txt";
        WriteFile(spool, "Utente=rossi\r\n" + std::string(8000, 'x') + "\r\n");

        for (int scan = 0; scan < 3; ++scan)
            service->ProcessFiles("*.txt");
        ASSERT_TRUE(Exists(spool));
        auto lines = LogMessages(f.DayLog());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Richiesta Stampa Diretta..."), 1) << f.DayLog();
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "Spool gi\xc3\xa0 convertito, si ritenta l'archiviazione: " + spool),
                  2);
        std::size_t failures = 0;
        for (const std::string& line : lines)
            if (line.rfind("Errore: " + spool + ": ", 0) == 0 && line.find(c.reason) != std::string::npos)
                ++failures;
        EXPECT_EQ(failures, 3u) << f.DayLog();

        // Room again: the next scan files it, still without converting it.
        oldSpool.reset();
        service->ProcessFiles("*.txt");
        EXPECT_FALSE(Exists(spool));
        EXPECT_EQ(ReadFile(f.folder / "OldSpool/lavoro.txt").size(), 8016u);
        lines = LogMessages(f.DayLog());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Richiesta Stampa Diretta..."), 1);
    }
}

// A spool whose documents went out but which could not be filed is
// recorded beside "Spool" before its filing is tried: across a stop and a
// start of the service (what an administrator does first when "OldSpool" is
// full) only the filing is retried, and its document is saved once.
TEST(SpoolFiling, AConvertedUnfiledSpoolIsOnlyFiledAfterARestart) {
    using namespace std::chrono_literals;
    ServiceFixture f;
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\">"
                         "<Drive Letter=\"C\" Folder=\"C\"/></C>");
    std::filesystem::create_directories(f.folder / "Modelli");
    WriteFile(
        f.folder / "Modelli/t.zvg",
        platform::container::Pack("<M SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"10\" PD=\"0\">"
                                  "<__mr N=\"1\" T=\"0\" D=\"0\" A=\"6\" O=\"=\" V=\"FATTURA\"/>"
                                  "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\doc.pdf\" S=\"\" TQ=\"100\"/></M>",
                                  std::string(platform::container::kDefaultTemplatePassword)));
    std::filesystem::create_directories(f.folder / "Spool");
    const std::string spool = f.folder / "Spool/lavoro.txt";
    WriteFile(spool, "Utente=rossi\r\nFATTURA 1\r\n");
    const std::string record = f.folder / "Spool.nonarchiviati";
    std::optional<testsupport::TinyMount> oldSpool(std::in_place, f.folder / "OldSpool", "size=16k");
    SKIP_UNLESS_MOUNTED(*oldSpool);
    oldSpool->Fill();

    // A start, its first scan, and the stop asked for during the pauses.
    const auto runOnce = [&] {
        auto service = f.MakeService();
        f.requests.RequestStop();
        auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });
        ASSERT_EQ(run.wait_for(testsupport::kHangGuard), std::future_status::ready);
    };
    const auto saves = [&] {
        const auto lines = LogMessages(f.DayLog());
        return std::count(lines.begin(), lines.end(), "Inizio Salvataggio C:\\out\\doc.pdf");
    };

    runOnce();
    ASSERT_TRUE(Exists(spool));
    EXPECT_EQ(saves(), 1) << f.DayLog();
    EXPECT_TRUE(Exists(record));
    EXPECT_TRUE(Exists(f.folder / "C/out/doc.pdf"));

    runOnce(); // "OldSpool" still full: only the filing is tried again
    EXPECT_TRUE(Exists(spool));
    EXPECT_EQ(saves(), 1) << f.DayLog();
    const auto lines = LogMessages(f.DayLog());
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Spool gi\xc3\xa0 convertito, si ritenta l'archiviazione: " + spool),
              1);

    oldSpool.reset();
    runOnce();
    EXPECT_FALSE(Exists(spool));
    EXPECT_TRUE(Exists(f.folder / "OldSpool/lavoro.txt"));
    EXPECT_EQ(saves(), 1) << f.DayLog();
    EXPECT_FALSE(Exists(record)); // nothing left unfiled
}

// The record is read as untrusted: damaged entries, entries whose file is
// gone or was written again, and entries naming other folders are not
// taken; a spool so dropped is converted as any other.
TEST(SpoolFiling, TheRecordKeepsOnlyEntriesOfUnchangedFilesInSpool) {
    using Record = conversion::TUnfiledSpools::TRecord;
    ServiceFixture f;
    std::filesystem::create_directories(f.folder / "Spool");
    WriteFile(f.folder / "Spool/same.txt", "a");
    WriteFile(f.folder / "Spool/changed.txt", "b");
    struct stat same {
    }, changed{};
    ASSERT_EQ(::stat((f.folder / "Spool/same.txt").c_str(), &same), 0);
    ASSERT_EQ(::stat((f.folder / "Spool/changed.txt").c_str(), &changed), 0);
    const auto entry = [](const struct stat& st, const std::string& folder, const std::string& name) {
        return Record{
            st.st_dev,  st.st_ino,
            st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            folder,     name};
    };
    std::string bytes = conversion::TUnfiledSpools::FormatRecords({
        entry(same, "OldSpool", "same.txt"),
        entry(changed, "OldSpool", "changed.txt"),
        entry(same, "Modelli", "same.txt"),           // no folder a spool is filed in
        entry(same, "OldSpool", "../Spool/same.txt"), // not a name in "Spool"
        entry(same, "MSpool", "gone.txt"),
    });
    bytes += "12 x 3 4 OldSpool same.txt";
    bytes += '\0';
    bytes += "1 2 3 4 OldSpool"; // cut short
    WriteFile(f.folder / "Spool.nonarchiviati", bytes);
    WriteFile(f.folder / "Spool/changed.txt", "bb");

    conversion::TUnfiledSpools unfiled;
    const auto setAside = unfiled.Open(f.folder / "Spool.nonarchiviati", f.folder.Path());
    // Entries this program never writes: the record is kept aside as it was.
    ASSERT_TRUE(setAside.has_value());
    EXPECT_EQ(setAside->Path, f.folder / "Spool.nonarchiviati.danneggiato");
    EXPECT_EQ(setAside->Reason, "danneggiato");
    EXPECT_EQ(ReadFile(setAside->Path), bytes);
    EXPECT_EQ(unfiled.FolderOf(f.folder / "Spool/same.txt"), f.folder / "OldSpool/");
    EXPECT_EQ(unfiled.FolderOf(f.folder / "Spool/changed.txt"), "");
    const auto kept = conversion::TUnfiledSpools::ParseRecords(ReadFile(f.folder / "Spool.nonarchiviati"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Name, "same.txt");

    unfiled.Forget(f.folder / "Spool/same.txt");
    EXPECT_FALSE(Exists(f.folder / "Spool.nonarchiviati"));
}

// A record that cannot be read whole is never lost: whatever lies under its
// name is renamed beside it to a free name, never onto a file already there,
// and the entries that could be read still count.
TEST(SpoolFiling, ARecordThatCannotBeReadWholeIsSetAsideUnderAFreeName) {
    struct Case {
        const char* what;
        const char* reason;
        bool entryTaken; // the well-formed entry still counts
    };
    for (const Case& c : {Case{"cut short", "danneggiato", true}, Case{"unknown folder", "danneggiato", true},
                          Case{"over the bound", "troppo grande", false},
                          Case{"a link to a record", "non \xE8 un file", false},
                          Case{"a folder", "non \xE8 un file", false}}) {
        SCOPED_TRACE(c.what);
        ServiceFixture f;
        std::filesystem::create_directories(f.folder / "Spool");
        WriteFile(f.folder / "Spool/a.txt", "a");
        struct stat st {};
        ASSERT_EQ(::stat((f.folder / "Spool/a.txt").c_str(), &st), 0);
        const std::string good = conversion::TUnfiledSpools::FormatRecords(
            {{st.st_dev, st.st_ino, st.st_size,
              static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, "OldSpool",
              "a.txt"}});
        const std::string record = f.folder / "Spool.nonarchiviati";
        const std::string what = c.what;
        std::string bytes = good;
        if (what == "cut short")
            bytes += "1 2 3 4 OldSp";
        else if (what == "unknown folder")
            bytes += std::string("1 2 3 4 Modelli a.txt") + '\0';
        if (what == "a link to a record") {
            WriteFile(f.folder / "altrove", good);
            ASSERT_EQ(::symlink((f.folder / "altrove").c_str(), record.c_str()), 0);
        } else if (what == "a folder") {
            ASSERT_EQ(::mkdir(record.c_str(), 0700), 0);
        } else {
            WriteFile(record, bytes);
        }
        if (what == "over the bound") // sparse: nothing of it is read
            ASSERT_EQ(::truncate(record.c_str(), (std::int64_t{64} << 20) + 1), 0);
        // One set aside earlier stays as it is.
        WriteFile(record + ".danneggiato", "prima");

        conversion::TUnfiledSpools unfiled;
        const auto setAside = unfiled.Open(record, f.folder.Path());
        ASSERT_TRUE(setAside.has_value());
        EXPECT_EQ(setAside->Path, record + ".danneggiato(1)");
        EXPECT_EQ(setAside->Reason, c.reason);
        EXPECT_EQ(ReadFile(record + ".danneggiato"), "prima");
        if (what == "a link to a record")
            EXPECT_TRUE(std::filesystem::is_symlink(setAside->Path));
        else if (what == "a folder")
            EXPECT_TRUE(std::filesystem::is_directory(setAside->Path));
        else if (what != "over the bound")
            EXPECT_EQ(ReadFile(setAside->Path), bytes);
        EXPECT_EQ(unfiled.FolderOf(f.folder / "Spool/a.txt"), c.entryTaken ? f.folder / "OldSpool/" : "");
        // What was taken is written anew under the record's name.
        EXPECT_EQ(Exists(record), c.entryTaken);
        if (c.entryTaken)
            EXPECT_EQ(ReadFile(record), good);
    }
}

// At start the service names the record it set aside in the day log; the
// spool its readable entry names is only filed, not converted again.
TEST(SpoolFiling, ADamagedRecordIsNamedInTheDayLog) {
    ServiceFixture f;
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\"/>");
    std::filesystem::create_directories(f.folder / "Spool");
    const std::string spool = f.folder / "Spool/lavoro.txt";
    WriteFile(spool, "Utente=rossi\r\nFATTURA 1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(spool.c_str(), &st), 0);
    WriteFile(f.folder / "Spool.nonarchiviati",
              conversion::TUnfiledSpools::FormatRecords(
                  {{st.st_dev, st.st_ino, st.st_size,
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    "OldSpool", "lavoro.txt"}}) +
                  "\x7f\x45LF garbage");

    auto service = f.MakeService();
    bool started = false;
    service->ServiceStart(*service, started);
    service->ProcessFiles("*.txt");

    const auto lines = LogMessages(f.DayLog());
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   "Registro Spool.nonarchiviati non letto per intero (danneggiato), messo da parte come: " +
                       (f.folder / "Spool.nonarchiviati.danneggiato")),
        1)
        << f.DayLog();
    EXPECT_TRUE(Exists(f.folder / "Spool.nonarchiviati.danneggiato"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Spool gi\xc3\xa0 convertito, si ritenta l'archiviazione: " + spool),
              1);
    EXPECT_TRUE(Exists(f.folder / "OldSpool/lavoro.txt"));
    EXPECT_FALSE(Exists(f.folder / "MSpool/lavoro.txt"));
}

// Any record this program could write is read whole: 30,000 spools with
// names of the longest kind, eight times the size of the earlier bound.
TEST(SpoolFiling, ARecordOf30000EntriesIsReadWhole) {
    using Record = conversion::TUnfiledSpools::TRecord;
    constexpr int kEntries = 30000;
    ServiceFixture f;
    std::filesystem::create_directories(f.folder / "Spool");
    std::vector<Record> records;
    records.reserve(kEntries);
    const auto nameOf = [](int i) {
        std::string name = "lavoro-" + std::to_string(i) + "-";
        return name + std::string(255 - name.size(), 'x');
    };
    for (int i = 0; i < kEntries; ++i) {
        const std::string path = f.folder / ("Spool/" + nameOf(i));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path;
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        ::close(fd);
        records.push_back({st.st_dev, st.st_ino, st.st_size,
                           static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                           i % 2 == 0 ? "OldSpool" : "MSpool", nameOf(i)});
    }
    const std::string bytes = conversion::TUnfiledSpools::FormatRecords(records);
    ASSERT_GT(bytes.size(), std::size_t{8} << 20);
    const std::string record = f.folder / "Spool.nonarchiviati";
    WriteFile(record, bytes);

    conversion::TUnfiledSpools unfiled;
    EXPECT_FALSE(unfiled.Open(record, f.folder.Path()).has_value());
    for (const int i : {0, 1, kEntries / 2, kEntries - 1})
        EXPECT_EQ(unfiled.FolderOf(f.folder / ("Spool/" + nameOf(i))),
                  f.folder / (i % 2 == 0 ? "OldSpool/" : "MSpool/"))
            << i;
    EXPECT_EQ(conversion::TUnfiledSpools::ParseRecords(ReadFile(record)).size(), std::size_t{kEntries});
    EXPECT_FALSE(Exists(record + ".danneggiato"));
}

} // namespace
