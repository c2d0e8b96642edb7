/*
 * Exercises core::AtomicFile and WriteFileAtomically: data goes into a temporary beside the
 * target, and only Commit makes it replace the target. Destruction without Commit, or a failed
 * write, leaves no stray file. Each test works in its own Folder, whose entry count shows whether
 * any temporary was left. The last tests cover writing over one of the code's own temporaries in
 * place, and the form that takes an open folder descriptor and resolves names against it rather
 * than against the path.
 */
#include "core/AtomicFile.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Makes a unique scratch directory with mkdtemp, which fills in the six X's inside the buffer it
// is given, hence the writable copy of the pattern; the destructor removes the directory with all
// its contents.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "impaginex-atomic-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    // Counts the direct entries of the folder, the measure every test uses for leftover
    // temporaries.
    std::size_t Count() const {
        return std::distance(fs::directory_iterator(path), fs::directory_iterator());
    }
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Inode number of a file, used to tell a rewrite in place from a different file put under the same
// name.
ino_t Inode(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_ino;
}

} // namespace

TEST(AtomicFile, TheTargetAppearsWholeOnlyAtCommit) {
    Folder folder;
    const auto target = folder.path / "out.bin";
    std::ofstream(target) << "old";
    {
        core::AtomicFile file(target);
        file.Write("new", 3);
        // Until Commit the target still holds its old content, and the temporary lives in the
        // target's own folder.
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(file.TemporaryPath().parent_path(), folder.path);
        file.Commit();
    }
    EXPECT_EQ(Read(target), "new");
    // Only the target remains, so no temporary outlived the commit.
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(AtomicFile, ATargetNameOfFullLengthStillGetsATemporaryName) {
    Folder folder;
    // The name is 250 + 4 = 254 bytes, so any added suffix would pass the usual 255-byte limit of
    // a file name; the write succeeds only if the temporary's name is shortened.
    const auto target = folder.path / (std::string(250, 'n') + ".pdf");
    core::WriteFileAtomically(target, "data");
    EXPECT_EQ(Read(target), "data");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(AtomicFile, WithoutCommitOrOnFailureNothingIsLeft) {
    Folder folder;
    {
        core::AtomicFile file(folder.path / "dropped.bin");
        file.Write("data", 4);
    }
    EXPECT_EQ(folder.Count(), 0u);
    fs::create_directory(folder.path / "dir");
    // A directory as target and a missing parent folder both make the write throw OsError; the
    // count of 1 afterwards is just the created dir, so neither attempt left a temporary.
    EXPECT_THROW(core::WriteFileAtomically(folder.path / "dir", "x"), core::OsError);
    EXPECT_THROW(core::WriteFileAtomically(folder.path / "none" / "x.bin", "x"), core::OsError);
    EXPECT_EQ(folder.Count(), 1u);
}

// A temporary of our own, made by a caller who puts it in place, is written
// as it is: no second temporary, nothing else left in the folder.
TEST(AtomicFile, AnOwnTemporaryIsWrittenAsItIs) {
    Folder folder;
    core::TemporaryFile temporary(folder.path / "doc.pdf");
    temporary.Close();
    std::ofstream(temporary.Path()) << "an older and longer content";
    const auto inode = Inode(temporary.Path());
    core::WriteFileAtomically(temporary.Path(), "new");
    EXPECT_EQ(Read(temporary.Path()), "new");
    // The same inode shows the file was rewritten in place rather than replaced, and the shorter
    // new content did not keep the tail of the longer old one.
    EXPECT_EQ(Inode(temporary.Path()), inode);
    EXPECT_EQ(folder.Count(), 1u);
    temporary.PutInPlace();
    EXPECT_EQ(Read(folder.path / "doc.pdf"), "new");

    // A name that only looks like one, not there, is written atomically.
    const auto lookalike = core::TemporaryNameFor(folder.path / "other.pdf");
    // TemporaryNameFor only makes a name; since no file by it exists, the write goes through a
    // temporary of its own, leaving doc.pdf and this file.
    core::WriteFileAtomically(lookalike, "data");
    EXPECT_EQ(Read(lookalike), "data");
    EXPECT_EQ(folder.Count(), 2u);
}

// In its folder form the file is made and renamed relative to the folder
// opened: a folder swapped under the path meanwhile receives nothing.
TEST(AtomicFile, TheFolderFormWritesIntoTheFolderOpenedWhateverItsPathLeadsToLater) {
    Folder root;
    fs::create_directory(root.path / "chosen");
    fs::create_directory(root.path / "elsewhere");
    // O_PATH opens the folder only as a reference for relative operations; the AtomicFile below
    // resolves its names against this descriptor.
    const int folder = ::open((root.path / "chosen").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    {
        core::AtomicFile file(folder, root.path / "chosen/out.txt");
        file.Write("abc", 3);
        // The path is redirected after the temporary exists but before Commit: the opened folder
        // moves to moved, and chosen becomes a symbolic link to elsewhere.
        fs::rename(root.path / "chosen", root.path / "moved");
        fs::create_directory_symlink(root.path / "elsewhere", root.path / "chosen");
        file.Commit();
    }
    {
        core::AtomicFile abandoned(folder, root.path / "chosen/never.txt");
        abandoned.Write("x", 1);
    }
    ::close(folder);
    // The committed file turns up under the folder's new name, elsewhere got nothing, and the
    // abandoned write left no entry beside out.txt.
    EXPECT_EQ(Read(root.path / "moved/out.txt"), "abc");
    EXPECT_TRUE(fs::is_empty(root.path / "elsewhere"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path / "moved"), fs::directory_iterator()), 1);
}
