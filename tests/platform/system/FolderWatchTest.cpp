#include "platform/system/FolderWatch.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

TEST(FolderWatch, ReportsChangesAndKeepsThoseMadeBetweenWaits) {
    ScratchFolder folder;
    platform::system::TFolderWatch watch(folder.Path());
    EXPECT_FALSE(watch.Wait(50ms));

    WriteFile(folder / "a.txt", "x");
    EXPECT_TRUE(watch.Wait(2000ms));
    EXPECT_FALSE(watch.Wait(50ms)); // reported once

    // A change while nobody waits (a scan running) signals the next wait.
    std::filesystem::rename(folder / "a.txt", folder / "b.txt");
    EXPECT_TRUE(watch.Wait(0ms));

    // Changes in a subfolder are not watched.
    std::filesystem::create_directory(folder / "sub");
    EXPECT_TRUE(watch.Wait(2000ms));
    WriteFile(folder / "sub/c.txt", "x");
    EXPECT_FALSE(watch.Wait(100ms));

    std::filesystem::remove(folder / "b.txt");
    EXPECT_TRUE(watch.Wait(2000ms));
}

TEST(FolderWatch, AFolderThatCannotBeWatchedFails) {
    ScratchFolder folder;
    EXPECT_THROW(platform::system::TFolderWatch watch(folder / "missing"), core::OsError);
}

} // namespace
