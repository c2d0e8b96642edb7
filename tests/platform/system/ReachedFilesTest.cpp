// Files and folders judged by what is reached: hard links and links to the
// program's own files and folders, the program folder and those above it,
// and a file created or truncated only once it passed.
#include "platform/system/ReachedFiles.h"
#include "platform/system/OwnPlaces.h"
#include "platform/system/WindowsPaths.h"
#include "support/ScratchFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// A program folder with its own files and folders, beside a folder that a
// drive would reach ("uscite").
struct ProgramFixture {
    ScratchFolder f;
    std::string program = f / "prog/";
    std::string out = f / "uscite/";
    ProgramFixture() {
        for (const char* folder : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"})
            fs::create_directories(program + folder);
        fs::create_directories(out);
        WriteFile(program + "Stampora.cfg", "<C Password=\"segreto\"/>");
        WriteFile(program + "Spool.nonarchiviati", "a.txt\n");
        WriteFile(program + "Impaginex 2024-03-07.log", "riga del log\n");
        WriteFile(program + "OldSpool/cliente.txt", "spool di un altro cliente");
    }
    TOwnPlaces Places() const { return TOwnPlaces(program, ""); }
};

// Every road refuses a second name of an own file, or a link to one, and
// leaves the file as it was; a plain file beside them stays open.
TEST(ReachedFiles, SecondNamesAndLinksOfOwnFilesAreRefusedOnEveryRoad) {
    ProgramFixture p;
    fs::create_hard_link(p.program + "Stampora.cfg", p.out + "innocuo.txt");
    fs::create_hard_link(p.program + "OldSpool/cliente.txt", p.out + "copia.txt");
    fs::create_hard_link(p.program + "Impaginex 2024-03-07.log", p.out + "log.txt");
    fs::create_symlink(p.program + "Spool.nonarchiviati", p.out + "collegamento.txt");
    fs::create_directory_symlink(p.program + "Spool", p.out + "cartella");
    const TOwnPlaces places = p.Places();
    for (const char* name : {"innocuo.txt", "copia.txt", "log.txt", "collegamento.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = p.out + name;
        for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CREAT | O_TRUNC})
            EXPECT_THROW(OpenReachedFile(places, path, flags), TPathRefused) << flags;
        EXPECT_THROW(StatReached(places, path), TPathRefused);
        EXPECT_THROW(ChangeModeReached(places, path, 0600), TPathRefused);
        if (!fs::is_symlink(path))
            EXPECT_THROW(WriteReachedFile(places, path, "sovrascritto"), TPathRefused);
    }
    // A file written whole replaces a link under its name, not what it leads to.
    WriteReachedFile(places, p.out + "collegamento.txt", "nuovo");
    EXPECT_FALSE(fs::is_symlink(p.out + "collegamento.txt"));
    EXPECT_EQ(ReadFile(p.program + "Spool.nonarchiviati"), "a.txt\n");
    EXPECT_THROW(RemoveReachedFile(places, p.out + "innocuo.txt"), TPathRefused);
    EXPECT_THROW(RenameReached(places, p.out + "copia.txt", p.out + "altro.txt"), TPathRefused);
    for (const char* path : {"cartella/nuovo.txt", "cartella/sub/nuovo.txt"})
        EXPECT_THROW(OpenReachedFile(places, p.out + path, O_WRONLY | O_CREAT), TPathRefused) << path;
    EXPECT_THROW(MakeReachedFolder(places, p.out + "cartella/sub"), TPathRefused);
    EXPECT_THROW(MakeReachedFolders(places, p.out + "cartella/a/b"), TPathRefused);
    EXPECT_THROW(OpenReachedFolder(places, p.out + "cartella"), TPathRefused);
    // Names of own files in the program folder, even where none is yet.
    fs::remove(p.program + "Spool.nonarchiviati");
    EXPECT_THROW(OpenReachedFile(p.Places(), p.program + "spool.nonarchiviati", O_WRONLY | O_CREAT),
                 TPathRefused);
    EXPECT_THROW(WriteReachedFile(p.Places(), p.program + "Impaginex 2030-01-01.log", "x"), TPathRefused);

    EXPECT_EQ(ReadFile(p.program + "Stampora.cfg"), "<C Password=\"segreto\"/>");
    EXPECT_EQ(ReadFile(p.program + "OldSpool/cliente.txt"), "spool di un altro cliente");
    EXPECT_EQ(ReadFile(p.program + "Impaginex 2024-03-07.log"), "riga del log\n");
    EXPECT_TRUE(fs::is_empty(p.program + "Spool"));
    EXPECT_FALSE(fs::exists(p.program + "Spool.nonarchiviati"));

    // What is not the program's own stays open, through links too.
    WriteFile(p.out + "mio.txt", "mio");
    fs::create_symlink("mio.txt", p.out + "mio-link.txt");
    EXPECT_TRUE(OpenReachedFile(p.Places(), p.out + "mio-link.txt", O_RDONLY).Valid());
    WriteReachedFile(p.Places(), p.out + "./scritto.txt", "nuovo");
    EXPECT_EQ(ReadFile(p.out + "scritto.txt"), "nuovo");
    EXPECT_TRUE(MakeReachedFolders(p.Places(), p.out + "a/b/c"));
    EXPECT_TRUE(fs::is_directory(p.out + "a/b/c"));
    WriteReachedFile(p.Places(), p.program + "uscita.pdf", "pdf"); // the program folder's root stays open
    EXPECT_EQ(ReadFile(p.program + "uscita.pdf"), "pdf");
}

// The program folder and every folder above it are never renamed, removed
// or replaced; their other folders may be.
TEST(ReachedFiles, TheProgramFolderAndThoseAboveItAreNeverRenamedOrRemoved) {
    ProgramFixture p;
    const std::string above = p.f / "sopra/";
    fs::create_directories(above + "impaginex");
    fs::rename(p.program, above + "impaginex/prog");
    const std::string program = above + "impaginex/prog/";
    const TOwnPlaces places(program, "");
    fs::create_directory(above + "vuota");
    fs::create_directory_symlink(above + "impaginex", p.f / "collegata");
    for (const std::string& folder : {program, above + "impaginex", above, p.f / "collegata/prog"}) {
        SCOPED_TRACE(folder);
        EXPECT_THROW(RenameReached(places, folder, p.f / "via"), TPathRefused);
        EXPECT_THROW(RemoveReachedFolder(places, folder), TPathRefused);
    }
    // Even an empty program folder is not removed.
    const std::string empty = p.f / "vuoto/";
    fs::create_directory(empty);
    EXPECT_THROW(RemoveReachedFolder(TOwnPlaces(empty, ""), p.f / "vuoto"), TPathRefused);
    EXPECT_TRUE(fs::is_directory(empty));

    EXPECT_EQ(ReadFile(program + "Stampora.cfg"), "<C Password=\"segreto\"/>");
    EXPECT_FALSE(fs::exists(p.f / "via"));
    EXPECT_TRUE(RenameReached(places, above + "vuota", above + "altra"));
    EXPECT_TRUE(RemoveReachedFolder(places, above + "altra"));
    // A link to the program folder is only a link: it may go.
    EXPECT_TRUE(RemoveReachedFile(places, p.f / "collegata"));
    EXPECT_TRUE(fs::is_directory(program + "Spool"));
}

// A folder kept from an earlier walk takes a file only while it is none of
// the program's own places, and it is the folder checked that takes it,
// whatever its path leads to by then.
TEST(ReachedFiles, AKeptFolderIsCheckedAgainWhenAFileIsPutInIt) {
    ProgramFixture p;
    const TOwnPlaces places = p.Places();
    const std::string source = p.f / "privato.pdf";

    std::optional<TReachedFolder> kept = KeepReachedFolders(places, p.out + "documenti/2024");
    ASSERT_TRUE(kept);
    fs::rename(p.out + "documenti/2024", p.out + "documenti/vecchia");
    fs::create_directory_symlink(p.program + "Modelli", p.out + "documenti/2024");
    WriteFile(source, "pdf");
    PutReachedFile(places, source, *kept, "fattura.pdf");
    EXPECT_EQ(ReadFile(p.out + "documenti/vecchia/fattura.pdf"), "pdf");
    EXPECT_TRUE(fs::is_empty(p.program + "Modelli"));

    // Moved into an own folder meanwhile: refused, the private file kept.
    kept = KeepReachedFolders(places, p.out + "altra");
    ASSERT_TRUE(kept);
    fs::rename(p.out + "altra", p.program + "OldSpool/altra");
    WriteFile(source, "pdf");
    EXPECT_THROW(PutReachedFile(places, source, *kept, "fattura.pdf"), TPathRefused);
    EXPECT_TRUE(fs::is_empty(p.program + "OldSpool/altra"));
    EXPECT_EQ(ReadFile(source), "pdf");

    // A folder that cannot be reached or made is told by errno.
    WriteFile(p.out + "file.txt", "x");
    errno = 0;
    EXPECT_FALSE(KeepReachedFolders(places, p.out + "file.txt/sotto"));
    EXPECT_EQ(errno, ENOTDIR);
}

} // namespace
} // namespace platform::system
