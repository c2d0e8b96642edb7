/*
 * Checks the service's day log through its free helpers and through WriteLog on a service built by
 * ServiceFixture, whose clock reads 07/03/2024 10:20:30 unless a test moves it. DayLogFile picks
 * the file for a date and a size limit from what is on disk. WriteLog stamps each line with
 * LogTimeStamp, escapes control characters, ends the line with CRLF and appends it to the file
 * that DayLogFile names. Log and LogDetail gate levels 0 and 1, and SaveLogPath is a raw prefix
 * placed before the file name. The tests also cover files removed or replaced between writes, and
 * names from disk passed through ShownName.
 */
#include "service/DayLog.h"
#include "ServiceTestSupport.h"
#include "platform/system/FileNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

TEST(DayLog, NamesDateAndTime) {
    // Single-digit fields are zero-padded, so month 3 gives 03 and second 4 gives 04; the date
    // stamp puts the year first and the log stamp puts the day first.
    const auto t = testsupport::LocalTime(2024, 3, 7, 9, 5, 4);
    EXPECT_EQ(service::DateStamp(t), "2024-03-07");
    EXPECT_EQ(service::LogTimeStamp(t), "07/03/2024 09:05:04");
}

// The plain name is used while it is missing or at most the limit; otherwise (1), (2) and so on
// are tried in turn, and the first one that is missing or not over the limit is chosen.
TEST(DayLog, LinesGoToTheLastFileOfTheSequenceUntilItIsOverTheLimit) {
    ServiceFixture f;
    const std::string p = f.folder.Path();
    const std::string plain = p + "Impaginex 2024-03-07.log";
    const auto numbered = [&](int n) { return p + "Impaginex 2024-03-07(" + std::to_string(n) + ").log"; };

    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), plain); // nothing yet
    WriteFile(plain, std::string(1000, 'x'));
    // Exactly 1000 bytes is not over a limit of 1000, so the plain file still takes the next line.
    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), plain); // not greater than the limit
    WriteFile(plain, std::string(1500, 'x'));
    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), numbered(1));
    WriteFile(numbered(1), "small");
    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), numbered(1));

    // A gap: "(1)" gone while "(2)" exists.
    std::filesystem::remove(numbered(1));
    WriteFile(numbered(2), "x");
    WriteFile(plain, "small");
    // While the plain file is under the limit, the stray (2) is never looked at.
    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), plain);
    WriteFile(plain, std::string(1500, 'x'));
    // The search stops at the first missing numbered name, so (1) is chosen again even though (2)
    // already holds data.
    EXPECT_EQ(service::DayLogFile(p, "2024-03-07", 1000), numbered(1));
    // A new day starts with the plain name.
    EXPECT_EQ(service::DayLogFile(p, "2024-03-08", 1000), p + "Impaginex 2024-03-08.log");
}

TEST(DayLog, LevelsPrefixAndEncoding) {
    ServiceFixture f;
    auto service = f.MakeService();
    // With Log off even level 0 writes nothing, and no file is created.
    service->WriteLog(0, "nothing while logging is off");
    EXPECT_FALSE(Exists(f.folder / "Impaginex 2024-03-07.log"));

    service->Log = true;
    // 0xE8 outside valid UTF-8 is written as the two-byte UTF-8 è seen in the expected text.
    service->WriteLog(0, "generale \xe8");
    // Level 1 is dropped while LogDetail is off.
    service->WriteLog(1, "dettaglio nascosto");
    service->LogDetail = true;
    service->WriteLog(1, "dettaglio");
    EXPECT_EQ(f.DayLog(), "07/03/2024 10:20:30: generale \xc3\xa8\r\n07/03/2024 10:20:30: dettaglio\r\n");
    // With no configuration read, SaveLogPath is the program folder itself.
    EXPECT_EQ(service->SaveLogPath, f.folder.Path());

    // The prefix is used as it is, without a separator added.
    service->SaveLogPath = f.folder / "logs-";
    service->WriteLog(0, "x");
    EXPECT_TRUE(Exists(f.folder / "logs-Impaginex 2024-03-07.log"));

    // A line that cannot be written is lost without a fault.
    service->SaveLogPath = f.folder / "missing/";
    // The folder does not exist, so the open fails, and WriteLog swallows the failure.
    EXPECT_NO_THROW(service->WriteLog(0, "lost"));
}

TEST(DayLog, MaxLogMissingMeansAThousandBytes) {
    ServiceFixture f;
    // There is no MaxLog attribute, so the limit falls back to 1000 bytes.
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\"/>");
    auto service = f.MakeService();
    service->ReadConfiguration();
    // Each line is 21 bytes of stamp, 60 of text and 2 of CRLF, 83 in all; after 12 lines the
    // plain file holds 996, which is not over 1000, so it takes a 13th (1079) and the other 7 go
    // to (1).
    const std::string line(60, 'm');
    for (int i = 0; i < 20; ++i)
        service->WriteLog(0, line);
    // 83 bytes a line: the plain file takes lines until it is past 1000.
    EXPECT_EQ(ReadFile(f.folder / "Impaginex 2024-03-07.log").size(), 13u * 83u);
    EXPECT_EQ(ReadFile(f.folder / "Impaginex 2024-03-07(1).log").size(), 7u * 83u);
}

// After every write, the file WriteLog appended to must be the one a fresh DayLogFile call names,
// through growth, the removal of one file or of all of them, and a date change.
TEST(DayLog, TheKeptFileIsTheOneTheStepsChooseAsFilesFillVanishAndDaysChange) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->Log = true;
    const std::string p = f.folder.Path();
    std::string date = "2024-03-07";
    int checked = 0;
    // Writes one line and checks it went where choosing anew would put it.
    const auto writeAndCheck = [&](const std::string& text) {
        const std::string expected = service::DayLogFile(p, date, 1000);
        const std::string before = Exists(expected) ? ReadFile(expected) : "";
        service->WriteLog(0, text);
        const std::string after = ReadFile(expected);
        // The growth is 21 bytes of stamp, plus the text, plus 2 for CRLF; the text is plain
        // ASCII, so nothing is escaped.
        ASSERT_EQ(after.size(), before.size() + 21 + text.size() + 2) << text << " in " << expected;
        ++checked;
    };
    for (int i = 0; i < 120; ++i) {
        writeAndCheck("riga " + std::to_string(i) + std::string(i % 37, 'r'));
        if (i == 50) // the file being written vanishes
            std::filesystem::remove(service::DayLogFile(p, date, 1000));
        if (i == 70) { // all files vanish
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.path().extension() == ".log")
                    std::filesystem::remove(entry.path());
        }
        if (i == 90) { // midnight
            // The clock moves past midnight, so the next line starts the 2024-03-08 sequence at
            // its plain name.
            f.now = testsupport::LocalTime(2024, 3, 8, 0, 0, 1);
            date = "2024-03-08";
        }
    }
    EXPECT_EQ(checked, 120);
    EXPECT_FALSE(Exists(p + "Impaginex 2024-03-07(1).log")); // what followed the removal fits the plain file
    EXPECT_TRUE(Exists(p + "Impaginex 2024-03-08(1).log"));
}

// The day file is replaced in turn by a symbolic link, a dangling link and a FIFO; WriteLog must
// not write through the link, must not create the link's target, and must return rather than block
// on the pipe.
TEST(DayLog, ALinkPlantedAsTheFileIsNotWrittenThrough) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->Log = true;
    WriteFile(f.folder / "victim", "untouched");
    std::filesystem::create_symlink(f.folder / "victim", f.folder / "Impaginex 2024-03-07.log");
    service->WriteLog(0, "attacco");
    EXPECT_EQ(ReadFile(f.folder / "victim"), "untouched");
    // Nor a dangling one, which would create its target.
    std::filesystem::remove(f.folder / "Impaginex 2024-03-07.log");
    std::filesystem::create_symlink(f.folder / "created", f.folder / "Impaginex 2024-03-07.log");
    service->WriteLog(0, "attacco");
    EXPECT_FALSE(Exists(f.folder / "created"));
    // A pipe does not hang the service.
    std::filesystem::remove(f.folder / "Impaginex 2024-03-07.log");
    ASSERT_EQ(::mkfifo((f.folder / "Impaginex 2024-03-07.log").c_str(), 0600), 0);
    // There is no assertion here: the test passes by returning, since opening a FIFO with no
    // reader could block.
    service->WriteLog(0, "attacco");
}

// CR, LF, tab, ESC and DEL become \xNN with upper-case hex, so text inside a line cannot start a
// new stamped line; a backslash is kept single, and the stray 0xE8 still becomes UTF-8.
TEST(DayLog, ControlCharactersOfNamesAreEscapedSoNoLineCanBeForged) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->Log = true;
    service->WriteLog(
        0, "Inizio conversione: /srv/Spool/a\r\n07/03/2024 10:20:30: FALSO\t\x1b[2J\x7f.txt \xe8\\b");
    EXPECT_EQ(f.DayLog(),
              "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\\x0D\\x0A07/03/2024 10:20:30: "
              "FALSO\\x09\\x1B[2J\\x7F.txt \xc3\xa8\\b\r\n");
}

// ShownName doubles each backslash, writes each byte that is not valid UTF-8 as \xNN text, keeps
// valid UTF-8, and escapes a C1 control byte by byte; so the literal text \xE8 and the byte 0xE8
// reach the log differently.
TEST(DayLog, EveryNameFromDiskHasALineOfItsOwn) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->Log = true;
    using platform::system::ShownName;
    // The text "\xE8", the byte 0xE8 and the character U+00E8; a C1 control
    // (U+0085, a line break for some viewers) and a backslash.
    for (const std::string name :
         {"/srv/Spool/a\\xE8.txt", "/srv/Spool/a\xE8.txt", "/srv/Spool/a\xC3\xA8.txt",
          "/srv/Spool/a\xC2\x85"
          "b.txt",
          "/srv/Spool/a\\b.txt"})
        service->WriteLog(0, "Inizio conversione: " + ShownName(name));
    EXPECT_EQ(f.DayLog(), "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\\\\xE8.txt\r\n"
                          "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\\xE8.txt\r\n"
                          "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\xC3\xA8.txt\r\n"
                          "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\\xC2\\x85b.txt\r\n"
                          "07/03/2024 10:20:30: Inizio conversione: /srv/Spool/a\\\\b.txt\r\n");
}

} // namespace
