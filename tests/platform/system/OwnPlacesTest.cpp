// The program's own places as the file system resolves paths: links into
// them, links that lead nowhere yet, and the program's own files.
#include "platform/system/OwnPlaces.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// ResolvedPath follows links one component at a time while they exist, then appends the rest of
// the path as written.
TEST(OwnPlaces, PathsAreResolvedThroughLinksAsFarAsTheyExist) {
    ScratchFolder f;
    // Expected paths are built from the resolved root, so they still match if the scratch folder
    // lies behind a link.
    const std::string root = ResolvedPath(f.Path()); // the scratch folder may lie behind a link
    fs::create_directories(f / "a/b");
    fs::create_directory_symlink(f / "a/b", f / "abs");
    // A relative link target is taken from the link's own folder, so "rel" reaches "a/b" like
    // "abs".
    fs::create_directory_symlink("a/b", f / "rel");
    // The target of this link does not exist, yet its text is still used, so "dangling/x" resolves
    // under "a/b/missing/deeper".
    fs::create_symlink("a/b/missing/deeper", f / "dangling");
    fs::create_symlink("loop2", f / "loop1");
    fs::create_symlink("loop1", f / "loop2");
    struct Case {
        std::string path;
        std::string resolved;
    };
    for (const Case& c : {
             // "rel/../b" gives "a/b/x" because ".." applies after the link is followed: "a/b" up
             // to "a", then "b" again. A trailing slash is dropped, and "/" stays "/".
             Case{f / "abs/x.txt", root + "/a/b/x.txt"},
             Case{f / "rel/new/x.txt", root + "/a/b/new/x.txt"},
             Case{f / "rel/../b/./x", root + "/a/b/x"}, // ".." after the link: its target's parent
             Case{f / "dangling", root + "/a/b/missing/deeper"},
             Case{f / "dangling/x", root + "/a/b/missing/deeper/x"},
             Case{f / "a/", root + "/a"},
             Case{"/", "/"},
         })
        EXPECT_EQ(ResolvedPath(c.path), c.resolved) << c.path;
    // A loop ends; the result is not inside anything it should not be.
    EXPECT_EQ(ResolvedPath(f / "loop1").rfind(root, 0), 0u);
}

// OwnPlaceOf returns a reason when a path, by any route, falls in an own folder or on an own file.
// It returns an empty string otherwise, and only the start of each reason is compared.
TEST(OwnPlaces, FoldersAndFilesOfTheProgramReachedAnyWay) {
    ScratchFolder f;
    const std::string program = f / "prog/";
    for (const char* folder : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin", "uscite", "logs"})
        fs::create_directories(program + folder);
    WriteFile(program + "Stampora.cfg", "<C/>");
    fs::create_directory_symlink(program, f / "to-program");
    fs::create_directory_symlink(program + "Spool", f / "to-spool");
    fs::create_symlink(program + "Stampora.cfg", f / "cfg-link");
    fs::create_symlink(program + "Spool/new.txt", f / "dangling-into-spool");
    struct Case {
        std::string path;
        const char* reason; // start of the reason, or null when allowed
    };
    for (const Case& c : {
             // "spool/a.txt" is refused although only "Spool" exists, so folder names are compared
             // ignoring case.
             Case{program + "Spool/a.txt", "Percorso nella cartella Spool"},
             Case{program + "spool/a.txt", "Percorso nella cartella Spool"},
             Case{f / "to-program/Spool/loop.txt", "Percorso nella cartella Spool"},
             Case{f / "to-program/MSpool/x.txt", "Percorso nella cartella MSpool"},
             Case{f / "to-program/Bin/", "Percorso nella cartella Bin"},
             Case{f / "to-spool/loop.txt", "Percorso nella cartella Spool"},
             Case{f / "dangling-into-spool", "Percorso nella cartella Spool"},
             Case{f / "cfg-link", "Percorso sul file Stampora.cfg"},
             Case{f / "to-program/Stampora.cfg", "Percorso sul file Stampora.cfg"},
             Case{program + "Spool.inconversione", "Percorso sul file Spool.inconversione"},
             Case{program + "Spool.temporanei", "Percorso sul file Spool.temporanei"},
             Case{program + "Spool.nonarchiviati", "Percorso sul file Spool.nonarchiviati"},
             Case{program + "Impaginex 2024-03-07.log", "Percorso su un log"},
             Case{program + "Impaginex 2024-03-07(3).log", "Percorso su un log"},
             Case{program + "logs/imp-Impaginex 2024-03-07.log", "Percorso su un log"},
             Case{"/proc/self/exe", "Percorso sul programma stesso"},
             Case{fs::read_symlink("/proc/self/exe").string(), "Percorso sul programma stesso"},
             Case{program + "x.pdf", nullptr},
             Case{f / "to-program/uscite/x.pdf", nullptr},
             Case{program + "Spoolx/a.txt", nullptr},
             Case{program + "uscite/Stampora.cfg", nullptr},
             Case{program + "logs/Impaginex 2024-03-07.log", nullptr}, // not the log's prefix
             Case{program + "Impaginex.txt", nullptr},
         }) {
        const std::string reason = OwnPlaceOf(c.path, program, program + "logs/imp-");
        if (c.reason == nullptr)
            EXPECT_EQ(reason, "") << c.path;
        else
            EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.path << ": " << reason;
    }
}

} // namespace
} // namespace platform::system
