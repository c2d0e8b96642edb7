/*
 * Tests TFolderWatch, whose Wait returns true once for each batch of changes made directly in the
 * watched folder. A change made while no wait is running is kept for the next wait. Changes inside
 * subfolders are ignored, and a watched folder that is renamed or removed is made again at its
 * path. A folder that cannot be watched throws core::OsError.
 */
#include "platform/system/FolderWatch.h"
#include "core/Exception.h"
#include "support/HangGuard.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testsupport::kHangGuard;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

TEST(FolderWatch, ReportsChangesAndKeepsThoseMadeBetweenWaits) {
    ScratchFolder folder;
    platform::system::TFolderWatch watch(folder.Path());
    EXPECT_FALSE(watch.Wait(50ms));

    WriteFile(folder / "a.txt", "x");
    EXPECT_TRUE(watch.Wait(kHangGuard));
    // A second short wait after a reported change returns false, so the wait that returns true
    // consumes the signal.
    EXPECT_FALSE(watch.Wait(50ms)); // reported once

    // A change while nobody waits (a scan running) signals the next wait.
    std::filesystem::rename(folder / "a.txt", folder / "b.txt");
    // Even a zero timeout returns true, which shows the rename was recorded while nothing waited.
    EXPECT_TRUE(watch.Wait(0ms));

    // Changes in a subfolder are not watched.
    std::filesystem::create_directory(folder / "sub");
    // Making the subfolder is itself a change in the watched folder; this wait consumes it, so the
    // later false is about the file inside "sub" alone.
    EXPECT_TRUE(watch.Wait(kHangGuard));
    WriteFile(folder / "sub/c.txt", "x");
    EXPECT_FALSE(watch.Wait(100ms));

    std::filesystem::remove(folder / "b.txt");
    EXPECT_TRUE(watch.Wait(kHangGuard));
}

TEST(FolderWatch, AFolderThatGoesAwayIsMadeAgainAndStillWatched) {
    ScratchFolder folder;
    const std::string spool = folder / "Spool";
    std::filesystem::create_directory(spool);
    platform::system::TFolderWatch watch(spool);
    // Moving the watched folder away signals the watch, and the watch makes the folder again at
    // its old path.
    std::filesystem::rename(spool, folder / "Old");
    EXPECT_TRUE(watch.Wait(kHangGuard));
    EXPECT_TRUE(std::filesystem::is_directory(spool));
    // Drains every signal from the move and the re-creation, so the following false means nothing
    // was reported.
    while (watch.Wait(100ms)) {
    }
    WriteFile(folder / "Old/ignored.txt", "x"); // the renamed folder is no longer watched
    EXPECT_FALSE(watch.Wait(100ms));
    WriteFile(spool + "/a.txt", "x");
    EXPECT_TRUE(watch.Wait(kHangGuard));

    std::filesystem::remove_all(spool);
    // Removing the whole folder also signals, and the folder is made again as after the rename.
    EXPECT_TRUE(watch.Wait(kHangGuard));
    while (watch.Wait(100ms)) {
    }
    EXPECT_TRUE(std::filesystem::is_directory(spool));
    WriteFile(spool + "/b.txt", "x");
    EXPECT_TRUE(watch.Wait(kHangGuard));
}

TEST(FolderWatch, AFolderThatCannotBeWatchedFails) {
    ScratchFolder folder;
    EXPECT_THROW(platform::system::TFolderWatch watch(folder / "missing"), core::OsError);
}

} // namespace
