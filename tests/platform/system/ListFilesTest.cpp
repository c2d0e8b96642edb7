/*
 * Tests MatchesMask, which matches a name against a mask with "*" and "?" ignoring case. It also
 * tests ListFiles, which gives the full paths of the regular files in a folder that match a mask,
 * sorted by bytes, and an empty list for a missing folder.
 */
#include "platform/system/ListFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ScratchFolder;
using testsupport::WriteFile;

TEST(ListFiles, MasksIgnoreCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.spool", "*.spool", true},
        {"A.SPOOL", "*.spool", true},
        {"a.spool.txt", "*.spool", false},
        {"a.spoolx", "*.spool", false},
        {".spool", "*.spool", true},
        {"x.txt", "*.TXT", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "*", true},
        {"a.b.c", "*.c", true},
        {"abcabd", "*abd", true},
        {"", "*", true},
    };
    // "*abd" against "abcabd" must let "*" take the first "ab" and more. "a?" needs exactly one
    // more character. "*" also matches the empty name.
    for (const auto& c : cases)
        EXPECT_EQ(platform::system::MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(ListFiles, OnlyRegularFilesSortedBytewise) {
    ScratchFolder folder;
    // Sorting compares bytes, not letters: "." sorts before "Z", and "Z" before "a". The two-byte
    // name starts with a byte above every ASCII byte, so it comes last.
    for (const char* name : {"b.spool", "a.SPOOL", "Z.spool", ".hidden.spool", "c.txt", "\xc3\xa8.spool"})
        WriteFile(folder / name, "x");
    ::mkdir((folder / "dir.spool").c_str(), 0755);
    // The folder, both symlinks, even one to a regular file, and the fifo all match "*.spool" yet
    // are absent from the expected list.
    ASSERT_EQ(::symlink((folder / "c.txt").c_str(), (folder / "link.spool").c_str()), 0);
    ASSERT_EQ(::symlink("/nonexistent", (folder / "dangling.spool").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "fifo.spool").c_str(), 0644), 0);

    // The folder is passed without its trailing "/", yet the results have one between folder and
    // name.
    const std::string base = folder.Path().substr(0, folder.Path().size() - 1); // without the trailing "/"
    const auto list = platform::system::ListFiles(base, "*.spool");
    const std::vector<std::string> expected = {folder / ".hidden.spool", folder / "Z.spool",
                                               folder / "a.SPOOL", folder / "b.spool",
                                               folder / "\xc3\xa8.spool"};
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(platform::system::ListFiles(folder / "missing", "*").empty());
}

} // namespace
