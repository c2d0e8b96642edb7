/*
 * Checks ProbeWriter. A regular file reads Writing while a descriptor holds it open for writing
 * and Finished once that descriptor closes, and a read-only open does not change that. A symbolic
 * link, a folder or a missing path reads Missing.
 */
#include "platform/system/WriterProbe.h"
#include "support/ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::system::ProbeWriter;
using platform::system::TWriterState;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

TEST(WriterProbe, AFileOpenForWritingIsNotFinishedUntilClosed) {
    ScratchFolder folder;
    const std::string path = folder / "job.txt";
    const int writer = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    // Even a just-created empty file counts as Writing.
    EXPECT_EQ(ProbeWriter(path), TWriterState::Writing);
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    EXPECT_EQ(ProbeWriter(path), TWriterState::Writing);
    ::close(writer);
    EXPECT_EQ(ProbeWriter(path), TWriterState::Finished);

    // Readers do not hold it up.
    const int reader = ::open(path.c_str(), O_RDONLY);
    EXPECT_EQ(ProbeWriter(path), TWriterState::Finished);
    ::close(reader);
}

TEST(WriterProbe, LinksFoldersAndMissingFilesAreNotReady) {
    ScratchFolder folder;
    WriteFile(folder / "real.txt", "x");
    ASSERT_EQ(::symlink((folder / "real.txt").c_str(), (folder / "link.txt").c_str()), 0);
    // The link targets a real file yet still reads Missing, so links are not followed.
    EXPECT_EQ(ProbeWriter(folder / "link.txt"), TWriterState::Missing);
    EXPECT_EQ(ProbeWriter(folder / "gone.txt"), TWriterState::Missing);
    EXPECT_EQ(ProbeWriter(folder.Path()), TWriterState::Missing);
}

} // namespace
