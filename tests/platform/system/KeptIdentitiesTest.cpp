// The program's own identities kept, not searched for: files and folders
// that come into the own folders or leave them after the places were made,
// trees of any depth, a file with a second name elsewhere, bind mounts of a
// single own file or folder, and the damaged records set aside.
#include "platform/system/OwnPlaces.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"
#include "support/ScratchFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace platform::system {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// A program folder with its own folders and files, and a drive's folder
// beside it.
struct Program {
    ScratchFolder f;
    std::string program = f / "prog/";
    std::string drive = f / "unita/";
    Program() {
        for (const char* folder : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"})
            fs::create_directories(program + folder);
        fs::create_directories(drive);
        WriteFile(program + "Stampora.cfg", "<C Password=\"segreto\"/>");
        WriteFile(program + "OldSpool/cliente.txt", "spool di un altro cliente");
        WriteFile(program + "Modelli/fattura.zvg", "modello");
    }
    TOwnPlaces Places() const { return TOwnPlaces(program, ""); }

    // Reading and writing path both fail, by a refusal.
    static void ExpectRefused(const TOwnPlaces& places, const std::string& path) {
        EXPECT_THROW(OpenReachedFile(places, path, O_RDONLY), TPathRefused) << path;
        EXPECT_THROW(OpenReachedFile(places, path, O_WRONLY), TPathRefused) << path;
        EXPECT_THROW(OpenReachedFile(places, path, O_RDWR | O_CREAT | O_TRUNC), TPathRefused) << path;
        EXPECT_THROW(WriteReachedFile(places, path, "sovrascritto"), TPathRefused) << path;
        EXPECT_THROW(StatReached(places, path), TPathRefused) << path;
    }
    // Reading and writing path both work.
    static void ExpectOpen(const TOwnPlaces& places, const std::string& path) {
        EXPECT_TRUE(OpenReachedFile(places, path, O_RDONLY).Valid()) << path << ": " << std::strerror(errno);
        EXPECT_TRUE(OpenReachedFile(places, path, O_RDWR).Valid()) << path;
        EXPECT_TRUE(StatReached(places, path).has_value()) << path;
    }
};

// Nested folders under folder, depth of them; answers the deepest.
std::string Nested(const std::string& folder, int depth) {
    std::string path = folder;
    for (int i = 0; i < depth; ++i)
        path += "l/";
    fs::create_directories(path);
    return path;
}

TEST(KeptIdentities, FilesThatComeIntoTheOwnFoldersLaterAreTheProgramsAndThoseThatLeaveAreNot) {
    Program p;
    const TOwnPlaces places = p.Places();
    // Made after the places: a spool filed, a template, a folder of them
    // moved in whole, a day log.
    WriteFile(p.program + "OldSpool/nuovo.txt", "spool nuovo");
    fs::create_directories(p.drive + "lotto/interno");
    WriteFile(p.drive + "lotto/interno/s.txt", "spool del lotto");
    fs::create_hard_link(p.drive + "lotto/interno/s.txt", p.drive + "lotto-s.txt");
    fs::rename(p.drive + "lotto", p.program + "MSpool/lotto");
    WriteFile(p.program + "Impaginex 2031-05-06.log", "riga");
    fs::create_hard_link(p.program + "OldSpool/nuovo.txt", p.drive + "nuovo.txt");
    fs::create_hard_link(p.program + "Impaginex 2031-05-06.log", p.drive + "log.txt");
    for (const char* name : {"nuovo.txt", "lotto-s.txt", "log.txt"})
        Program::ExpectRefused(places, p.drive + name);
    EXPECT_EQ(ReadFile(p.program + "OldSpool/nuovo.txt"), "spool nuovo");

    // Gone from the own folders, a file is only the drive's: removed there,
    // or moved out with its folder.
    fs::remove(p.program + "OldSpool/nuovo.txt");
    fs::rename(p.program + "MSpool/lotto", p.drive + "restituito");
    for (const char* name : {"nuovo.txt", "lotto-s.txt", "restituito/interno/s.txt"})
        Program::ExpectOpen(places, p.drive + name);
    // A new "OldSpool" in place of the old one, which left with its spools.
    fs::rename(p.program + "OldSpool", p.drive + "vecchio");
    fs::create_directory(p.program + "OldSpool");
    WriteFile(p.program + "OldSpool/altro.txt", "altro");
    fs::create_hard_link(p.program + "OldSpool/altro.txt", p.drive + "altro.txt");
    Program::ExpectRefused(places, p.drive + "altro.txt");
    Program::ExpectOpen(places, p.drive + "vecchio/cliente.txt");
    EXPECT_THROW(OpenReachedFile(places, p.program + "OldSpool/altro.txt", O_RDONLY), TPathRefused);
}

// Row 4: a tree deeper than any search went, in an own folder: a file of the
// drive with a second name stays the drive's, a file at the bottom of the
// tree is the program's through any name.
TEST(KeptIdentities, AFileWithASecondNameIsRefusedOnlyWhenItIsTheProgramsWhateverTheOwnTreesDepth) {
    Program p;
    const std::string deep = Nested(p.program + "Bin/", 200);
    WriteFile(deep + "fondo.txt", "in fondo");
    WriteFile(p.drive + "mio.txt", "mio");
    fs::create_hard_link(p.drive + "mio.txt", p.drive + "mio-secondo.txt");
    fs::create_hard_link(deep + "fondo.txt", p.drive + "fondo.txt");
    const TOwnPlaces places = p.Places();
    Program::ExpectOpen(places, p.drive + "mio.txt");
    Program::ExpectOpen(places, p.drive + "mio-secondo.txt");
    Program::ExpectRefused(places, p.drive + "fondo.txt");
    // The same once the tree grew after the places were made.
    const std::string deeper = Nested(p.program + "Modelli/", 150);
    WriteFile(deeper + "ancora.txt", "ancora");
    fs::create_hard_link(deeper + "ancora.txt", p.drive + "ancora.txt");
    Program::ExpectRefused(places, p.drive + "ancora.txt");
    Program::ExpectOpen(places, p.drive + "mio-secondo.txt");
    EXPECT_EQ(ReadFile(p.drive + "mio.txt"), "mio");
    EXPECT_EQ(ReadFile(deep + "fondo.txt"), "in fondo");
}

// A bind mount of one file, or of a folder, for the length of a test; the
// test skips with the reason where the process may not mount (root only).
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target) : target_(target) {
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0)
            mounted_ = true;
        else
            reason_ = std::string("cannot bind-mount on a test file (needs root): ") + std::strerror(errno);
    }
    ~BindMount() {
        if (mounted_)
            ::umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string target_;
    bool mounted_ = false;
    std::string reason_;
};

// Row 5: a single file of "OldSpool" or "Modelli", or a folder in an own
// folder, bind-mounted onto a name of a drive keeps one link, and is refused
// all the same.
TEST(KeptIdentities, AnOwnFileOrFolderBindMountedOntoADriveIsRefused) {
    Program p;
    fs::create_directories(p.program + "OldSpool/2024");
    WriteFile(p.program + "OldSpool/2024/marzo.txt", "spool di marzo");
    WriteFile(p.drive + "spool.txt", "segnaposto");
    WriteFile(p.drive + "modello.zvg", "segnaposto");
    fs::create_directories(p.drive + "cartella");
    const TOwnPlaces places = p.Places();
    // Known before the mounts, as a site's would be.
    Program::ExpectOpen(places, p.drive + "spool.txt");
    BindMount spool(p.program + "OldSpool/cliente.txt", p.drive + "spool.txt");
    if (!spool.Mounted())
        GTEST_SKIP() << spool.Reason();
    BindMount model(p.program + "Modelli/fattura.zvg", p.drive + "modello.zvg");
    BindMount folder(p.program + "OldSpool/2024", p.drive + "cartella");
    ASSERT_TRUE(model.Mounted()) << model.Reason();
    ASSERT_TRUE(folder.Mounted()) << folder.Reason();
    ASSERT_EQ(ReadFile(p.drive + "spool.txt"), "spool di un altro cliente"); // the mount holds
    for (const char* name : {"spool.txt", "modello.zvg", "cartella/marzo.txt"})
        Program::ExpectRefused(places, p.drive + name);
    EXPECT_THROW(OpenReachedFile(places, p.drive + "cartella/nuovo.txt", O_WRONLY | O_CREAT), TPathRefused);
    EXPECT_THROW(OpenReachedFolder(places, p.drive + "cartella"), TPathRefused);
    EXPECT_EQ(ReadFile(p.program + "Modelli/fattura.zvg"), "modello");
    EXPECT_EQ(ReadFile(p.program + "OldSpool/cliente.txt"), "spool di un altro cliente");
    EXPECT_FALSE(fs::exists(p.program + "OldSpool/2024/nuovo.txt"));
}

// Row 6: the damaged records set aside beside "Spool" are own files like the
// record itself, by name, through a drive on the program folder, and by a
// second name.
TEST(KeptIdentities, TheDamagedRecordsSetAsideAreTheProgramsOwnFiles) {
    Program p;
    for (const char* name : {"Spool.nonarchiviati.danneggiato", "Spool.nonarchiviati.danneggiato(1)",
                             "Spool.nonarchiviati.danneggiato(12)"})
        WriteFile(p.program + name, "registro danneggiato");
    fs::create_hard_link(p.program + "Spool.nonarchiviati.danneggiato(1)", p.drive + "registro.txt");
    TWindowsPathMap map;
    map.ProgramFolder = p.program;
    map.Add("P", p.program);
    const TOwnPlaces places = p.Places();
    for (const char* name : {"Spool.nonarchiviati.danneggiato", "spool.nonarchiviati.DANNEGGIATO(1)",
                             "Spool.nonarchiviati.danneggiato(12)", "Spool.nonarchiviati.danneggiato(7)",
                             ".Spool.nonarchiviati.impaginex-0123456789ab.tmp"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(map.Map(name), TPathRefused);
        EXPECT_THROW(map.Map(std::string("P:\\") + name), TPathRefused);
        EXPECT_THROW(OpenReachedFile(places, p.program + name, O_RDONLY), TPathRefused);
        EXPECT_THROW(OpenReachedFile(places, p.program + name, O_WRONLY | O_CREAT), TPathRefused);
        EXPECT_THROW(WriteReachedFile(places, p.program + name, "sovrascritto"), TPathRefused);
    }
    Program::ExpectRefused(places, p.drive + "registro.txt");
    EXPECT_EQ(ReadFile(p.program + "Spool.nonarchiviati.danneggiato(1)"), "registro danneggiato");
    EXPECT_FALSE(fs::exists(p.program + "Spool.nonarchiviati.danneggiato(7)"));
    // Names that only look alike stay open.
    for (const char* name : {"Spool.nonarchiviati.danneggiato.pdf", "Spool.nonarchiviati.danneggiato(x)",
                             "copia Spool.nonarchiviati.danneggiato"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(map.Map(name));
        EXPECT_NO_THROW(WriteReachedFile(places, p.program + name, "uscita"));
    }
}

// Day logs of years past and the one being written are known by their names
// and identities, whether made before or after the places.
TEST(KeptIdentities, DayLogsOldAndNewAreTheProgramsByNameAndByIdentity) {
    Program p;
    fs::create_directories(p.f / "logs");
    for (int day = 1; day <= 28; ++day)
        WriteFile(p.program + "Impaginex 2020-02-" + (day < 10 ? "0" : "") + std::to_string(day) + ".log",
                  "riga");
    WriteFile(p.f / "logs/imp-Impaginex 2020-02-01.log", "riga");
    const TOwnPlaces places(p.program, p.f / "logs/imp-");
    fs::create_hard_link(p.program + "Impaginex 2020-02-17.log", p.drive + "vecchio.txt");
    fs::create_hard_link(p.f / "logs/imp-Impaginex 2020-02-01.log", p.drive + "altrove.txt");
    WriteFile(p.f / "logs/imp-Impaginex 2031-01-01(2).log", "oggi");
    fs::create_hard_link(p.f / "logs/imp-Impaginex 2031-01-01(2).log", p.drive + "oggi.txt");
    for (const char* name : {"vecchio.txt", "altrove.txt", "oggi.txt"})
        Program::ExpectRefused(places, p.drive + name);
    for (const std::string& path :
         {p.program + "Impaginex 2020-02-03.log", p.f / "logs/imp-Impaginex 2031-01-01(2).log",
          p.f / "logs/imp-Impaginex 2040-01-01.log"})
        EXPECT_THROW(OpenReachedFile(places, path, O_RDWR | O_CREAT), TPathRefused) << path;
    EXPECT_FALSE(fs::exists(p.f / "logs/imp-Impaginex 2040-01-01.log"));
    WriteReachedFile(places, p.f / "logs/Impaginex 2040-01-01.log", "non del prefisso");
}

} // namespace
} // namespace platform::system
