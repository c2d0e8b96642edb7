#include "core/AtomicFile.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "impaginex-atomic-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::size_t Count() const {
        return std::distance(fs::directory_iterator(path), fs::directory_iterator());
    }
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(AtomicFile, TheTargetAppearsWholeOnlyAtCommit) {
    Folder folder;
    const auto target = folder.path / "out.bin";
    std::ofstream(target) << "old";
    {
        core::AtomicFile file(target);
        file.Write("new", 3);
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(file.TemporaryPath().parent_path(), folder.path);
        file.Commit();
    }
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(AtomicFile, ATargetNameOfFullLengthStillGetsATemporaryName) {
    Folder folder;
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
    EXPECT_THROW(core::WriteFileAtomically(folder.path / "dir", "x"), core::OsError);
    EXPECT_THROW(core::WriteFileAtomically(folder.path / "none" / "x.bin", "x"), core::OsError);
    EXPECT_EQ(folder.Count(), 1u);
}
