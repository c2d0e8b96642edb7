// Temporary files: their names, and the journal that lets the next start
// remove what a killed process was writing.
#include "core/TemporaryFiles.h"
#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// Sorted, so the comparisons do not depend on the order the directory returns entries in.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process, which ends it with KillMe(): killed as by
// kill -9, so no destructor runs.
void KillMe() {
    ::raise(SIGKILL);
}

// The child runs body, which should end with KillMe; _exit(1) only ends a child whose body
// returned, and that then fails the parent's check that SIGKILL ended it.
template <typename Body> void InAKilledProcess(Body body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Closes the journal, which the static Open and Close share, when the test ends, so it does not
// stay open into the next test.
struct JournalClosed {
    ~JournalClosed() { core::TemporaryJournal::Close(); }
};

TEST(TemporaryFiles, NamesSayWhatTheyAreAndOnlyThoseAreRecognised) {
    const fs::path name = core::TemporaryNameFor("/out/fattura.pdf");
    EXPECT_EQ(name.parent_path(), "/out");
    EXPECT_EQ(name.filename().string().rfind(".fattura.pdf.impaginex-", 0), 0u) << name;
    EXPECT_TRUE(core::IsTemporaryName(name.filename().string())) << name;
    // Two calls for the same target give different names, each in the target's folder and starting
    // with a dot, the target name and .impaginex-.
    EXPECT_NE(core::TemporaryNameFor("/out/fattura.pdf"), name);
    // A target name of any length keeps the temporary's within 255 bytes.
    EXPECT_LE(core::TemporaryNameFor("/out/" + std::string(255, 'n')).filename().string().size(), 255u);

    // Each rejected name differs from the accepted shape below in one part: no leading dot, no
    // name, eleven or uppercase hex digits, or an ending other than .tmp.
    for (const char* other :
         {"fattura.pdf", ".fattura.pdf.tmp", ".x.impaginex-0123456789ab.pdf", ".x.impaginex-0123456789AB.tmp",
          ".x.impaginex-0123456789a.tmp", "x.impaginex-0123456789ab.tmp", ".impaginex-0123456789ab"})
        EXPECT_FALSE(core::IsTemporaryName(other)) << other;
    EXPECT_TRUE(core::IsTemporaryName(".x.impaginex-0123456789ab.tmp"));
}

TEST(TemporaryFiles, WhatAKilledProcessWasWritingIsRemovedAtTheNextStart) {
    ScratchFolder folder;
    fs::create_directory(folder / "out");
    const std::string journal = folder / "Spool.temporanei";
    WriteFile(folder / "out/done.pdf", "done");

    // In the child one atomic write completes, and two temporaries are left, one half written and
    // one empty, when the kill skips their destructors.
    InAKilledProcess([&] {
        core::TemporaryJournal::Open(journal);
        core::WriteFileAtomically(folder / "out/done.pdf", "new"); // finished before the kill
        core::AtomicFile a(folder / "out/a.pdf");
        a.Write("half", 4);
        core::TemporaryFile b(folder / "out/b.pdf"); // still empty
        KillMe();
    });
    ASSERT_EQ(Names(folder / "out").size(), 3u) << "done.pdf and two temporaries";

    JournalClosed closed;
    // Opening the journal again removes the two recorded temporaries and returns their paths,
    // while the completed write keeps its new content.
    const auto removed = core::TemporaryJournal::Open(journal);
    EXPECT_EQ(removed.size(), 2u);
    for (const auto& path : removed)
        EXPECT_EQ(path.parent_path(), fs::path(folder / "out"));
    EXPECT_EQ(Names(folder / "out"), std::vector<std::string>{"done.pdf"});
    EXPECT_EQ(ReadFile(folder / "out/done.pdf"), "new");
    // Nothing in progress: the journal is empty again.
    EXPECT_EQ(ReadFile(journal), "");
}

TEST(TemporaryFiles, TheJournalListsOnlyWhatIsInProgressAndRemovesOnlyOurOwnNames) {
    ScratchFolder folder;
    const std::string journal = folder / "Spool.temporanei";
    // A journal that names files not of our making: they stay.
    WriteFile(folder / "precious.pdf", "keep");
    // Each journal entry is + and a path ended by a NUL, and the last entry is cut short without
    // one. Only the regular file with a temporary's name is removed: precious.pdf lacks such a
    // name, and the directory is kept though it has one.
    WriteFile(folder / ".x.impaginex-0123456789ab.tmp", "ours");
    fs::create_directory(folder / ".d.impaginex-0123456789ab.tmp");
    WriteFile(journal, "+" + (folder / "precious.pdf") + std::string(1, '\0') + "+" +
                           (folder / ".d.impaginex-0123456789ab.tmp") + std::string(1, '\0') + "+" +
                           (folder / ".x.impaginex-0123456789ab.tmp") + std::string(1, '\0') + "+" +
                           (folder / "cut-short"));
    JournalClosed closed;
    EXPECT_EQ(core::TemporaryJournal::Open(journal),
              std::vector<fs::path>{folder / ".x.impaginex-0123456789ab.tmp"});
    EXPECT_TRUE(Exists(folder / "precious.pdf"));
    EXPECT_TRUE(Exists(folder / ".d.impaginex-0123456789ab.tmp"));

    {
        // While the TemporaryFile lives, its path is in the journal; its destruction takes the
        // entry out again.
        core::TemporaryFile file(folder / "c.pdf");
        EXPECT_NE(ReadFile(journal).find(file.Path().string()), std::string::npos);
    }
    EXPECT_EQ(ReadFile(journal), "");

    // A link planted as the journal is not written through.
    core::TemporaryJournal::Close();
    fs::remove(journal);
    // The journal path becomes a symbolic link to precious.pdf; Open must throw OsError and leave
    // the link's target unchanged.
    fs::create_symlink(folder / "precious.pdf", journal);
    EXPECT_THROW(core::TemporaryJournal::Open(journal), core::OsError);
    EXPECT_EQ(ReadFile(folder / "precious.pdf"), "keep");
}

} // namespace
