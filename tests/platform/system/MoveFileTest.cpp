/*
 * Tests MoveToFreeName, which moves a file into a folder under its own name or else the first free
 * numbered name, and returns the new path. Candidate names come from FreeNameCandidate, which
 * numbers the stem and keeps each name within 255 bytes. Also tested is CopyThenRemove, which
 * returns false rather than overwrite an existing target. A failed move throws core::OsError with
 * the system's text and leaves the source untouched.
 */
#include "platform/system/MoveFile.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

TEST(MoveFile, TakesTheFirstFreeNameAndNeverOverwrites) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "in");
    std::filesystem::create_directory(folder / "out");
    WriteFile(folder / "out/x.txt", "old");
    WriteFile(folder / "out/x_1.txt", "older");
    WriteFile(folder / "in/x.txt", "new");

    // "x.txt" and "x_1.txt" are taken, so candidates 0 and 1 are skipped and candidate 2,
    // "x_2.txt", is used.
    const std::string placed = platform::system::MoveToFreeName(folder / "in/x.txt", folder / "out");
    EXPECT_EQ(placed, folder / "out/x_2.txt");
    EXPECT_EQ(ReadFile(folder / "out/x_2.txt"), "new");
    EXPECT_EQ(ReadFile(folder / "out/x.txt"), "old");
    EXPECT_EQ(ReadFile(folder / "out/x_1.txt"), "older");
    EXPECT_FALSE(Exists(folder / "in/x.txt"));
}

TEST(MoveFile, CandidateNames) {
    // Candidate 0 is the name unchanged. The number goes before the last dot, so "a.b.spool" keeps
    // ".spool", and a name with no dot gets it at the end.
    EXPECT_EQ(platform::system::FreeNameCandidate("a.txt", 0), "a.txt");
    EXPECT_EQ(platform::system::FreeNameCandidate("a.txt", 2), "a_2.txt");
    EXPECT_EQ(platform::system::FreeNameCandidate("job", 1), "job_1");
    EXPECT_EQ(platform::system::FreeNameCandidate("a.b.spool", 1), "a.b_1.spool");
}

TEST(MoveFile, FreeNamesOfLongNamesShortenTheStemSoTheNumberFits) {
    using platform::system::FreeNameCandidate;
    const std::string e8 = "\xc3\xa8"; // a two-byte character
    struct Case {
        std::string name;
        int n;
        std::string expected;
    };
    for (const Case& c : {
             // 251 bytes of stem plus ".txt" make 255; "_1" adds 2, so the stem drops to 249
             // (249+2+4=255). With 12345, "_12345" is 6 bytes, leaving 245.
             Case{std::string(251, 's') + ".txt", 1, std::string(249, 's') + "_1.txt"},
             Case{std::string(251, 's') + ".txt", 12345, std::string(245, 's') + "_12345.txt"},
             Case{std::string(255, 'j'), 7, std::string(253, 'j') + "_7"},
             Case{std::string(248, 's') + e8 + ".txt", 1, std::string(248, 's') + "_1.txt"},
             Case{"s." + std::string(253, 'e'), 1, "_1." + std::string(252, 'e')},
         }) {
        const std::string candidate = FreeNameCandidate(c.name, c.n);
        EXPECT_EQ(candidate, c.expected) << c.name.size() << " bytes, n " << c.n;
        EXPECT_LE(candidate.size(), 255u);
    }

    // On a real folder: a name of full length still finds its free name.
    ScratchFolder folder;
    const std::string name = std::string(251, 'x') + ".txt";
    std::filesystem::create_directory(folder / "out");
    WriteFile(folder / ("out/" + name), "old");
    WriteFile(folder / name, "new");
    EXPECT_EQ(platform::system::MoveToFreeName(folder / name, folder / "out"),
              folder / ("out/" + std::string(249, 'x') + "_1.txt"));
}

TEST(MoveFile, AFolderInTheWayIsSkippedLikeAFile) {
    ScratchFolder folder;
    // "out/x.txt" is a folder, and a folder of that name counts as taken just like a file.
    std::filesystem::create_directories(folder / "out/x.txt");
    WriteFile(folder / "x.txt", "data");
    EXPECT_EQ(platform::system::MoveToFreeName(folder / "x.txt", folder / "out/"), folder / "out/x_1.txt");
}

TEST(MoveFile, FailureKeepsTheFileAndGivesTheSystemText) {
    ScratchFolder folder;
    WriteFile(folder / "x.txt", "data");
    WriteFile(folder / "notafolder", "");
    try {
        platform::system::MoveToFreeName(folder / "x.txt", folder / "notafolder");
        FAIL() << "no exception";
    } catch (const core::OsError& e) {
        // The destination is a file, so the message is the system's text for that error.
        EXPECT_EQ(e.Message(), "Not a directory");
    }
    EXPECT_EQ(ReadFile(folder / "x.txt"), "data");
    // A source that does not exist also throws.
    EXPECT_THROW(platform::system::MoveToFreeName(folder / "gone.txt", folder.Path()), core::OsError);
}

TEST(MoveFile, CopyAcrossFileSystemsRefusesAnExistingTarget) {
    ScratchFolder folder;
    WriteFile(folder / "a.txt", std::string(200000, 'q'));
    WriteFile(folder / "taken.txt", "keep");
    // The target exists, so the call returns false; "taken.txt" keeps its text and the source
    // stays.
    EXPECT_FALSE(platform::system::CopyThenRemove(folder / "a.txt", folder / "taken.txt"));
    EXPECT_EQ(ReadFile(folder / "taken.txt"), "keep");
    EXPECT_TRUE(Exists(folder / "a.txt"));

    EXPECT_TRUE(platform::system::CopyThenRemove(folder / "a.txt", folder / "b.txt"));
    EXPECT_EQ(ReadFile(folder / "b.txt"), std::string(200000, 'q'));
    EXPECT_FALSE(Exists(folder / "a.txt"));
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    // Only "taken.txt" and "b.txt" remain: the copy left no other file, and "a.txt" was removed.
    EXPECT_EQ(entries, 2);
}

} // namespace
