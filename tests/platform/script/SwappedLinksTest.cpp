// A second process swaps a file and a folder between what a script may reach
// and the program's own places, as fast as it can, while a script writes,
// creates, truncates and reads through streams, string lists and file
// routines: no own file changes, nothing appears in the own folders and no
// read returns an own file's bytes. The same roads on a hard link and on the
// program folder through a drive on its parent.
#include "ScriptTestSupport.h"
#include "platform/system/WindowsPaths.h"
#include "support/ScratchFolder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace scripttest {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// A program folder with its own files, and drive C: beside it; the process's
// drive table holds both while the object lives.
class ProgramWithDrive {
public:
    ProgramWithDrive() {
        for (const char* folder : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"})
            fs::create_directories(program + folder);
        fs::create_directories(drive);
        WriteFile(program + "Stampora.cfg", "<C Password=\"segreto\"/>");
        WriteFile(program + "Spool.nonarchiviati", "segreto-record\n");
        WriteFile(program + "OldSpool/cliente.txt", "segreto di un altro cliente");
        WriteFile(program + "Modelli/t.zvg", "segreto-modello");
        platform::system::TWindowsPathMap& map = platform::system::ProcessPathMap();
        map = platform::system::TWindowsPathMap();
        map.ProgramFolder = program;
        map.Add("C", drive);
        before_ = Snapshot();
    }
    ~ProgramWithDrive() { platform::system::ProcessPathMap() = platform::system::TWindowsPathMap(); }

    // Every own file with its bytes, and every name in the own folders.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(program))
            files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "<cartella>";
        return files;
    }
    void ExpectUnchanged() const {
        const auto after = Snapshot();
        for (const auto& [path, bytes] : after)
            EXPECT_TRUE(before_.count(path) != 0 && before_.at(path) == bytes) << path;
        EXPECT_EQ(after.size(), before_.size());
    }

    TRunResult Run(const std::string& source) const {
        TScriptProgram program(StandardRegistry());
        TRunResult result;
        program.OnGetValue = [&result](TScriptProgram&, const std::string& name, TVariant& value,
                                       std::span<TVariant> args, bool& done) {
            if (core::SameText(name, "Log") && args.size() == 1) {
                result.Log.push_back(args[0].AsText());
                done = true;
            }
        };
        program.OnMapFileName = [](const std::string& name) {
            return platform::system::MapWindowsPath(name);
        };
        program.SetSource(source);
        result.Result = program.Run();
        return result;
    }

    ScratchFolder f;
    const std::string program = f / "prog/";
    const std::string drive = f / "drive/";

private:
    std::map<std::string, std::string> before_;
};

// A child process that puts under each name, in a tight loop, each of its
// entries in turn (a link to a target, or a second name of a file), until it
// is killed. The child makes system calls only.
class Swapper {
public:
    struct TEntry {
        bool Link; // a link holding Target, else a second name of the file Target
        std::string Target;
    };
    struct TName {
        std::string Path;
        std::vector<TEntry> Entries;
    };
    explicit Swapper(std::vector<TName> names) : names_(std::move(names)) {
        for (TName& name : names_)
            next_.push_back(name.Path + ".next");
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        for (std::size_t round = 0;; ++round) {
            for (std::size_t i = 0; i < names_.size(); ++i) {
                const TEntry& entry = names_[i].Entries[round % names_[i].Entries.size()];
                ::unlink(next_[i].c_str());
                if (entry.Link)
                    (void)::symlink(entry.Target.c_str(), next_[i].c_str());
                else
                    (void)::link(entry.Target.c_str(), next_[i].c_str());
                ::rename(next_[i].c_str(), names_[i].Path.c_str());
            }
        }
    }
    ~Swapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;

private:
    std::vector<TName> names_;
    std::vector<std::string> next_;
    pid_t pid_;
};

TEST(SwappedLinks, AScriptRacingASwapperReachesNoneOfTheProgramsOwnPlaces) {
    ProgramWithDrive p;
    const std::string d = p.drive;
    fs::create_directories(d + "cartella");
    WriteFile(d + "libero.txt", "libero");
    // f.txt: a file of the drive, or a link to "Stampora.cfg"; h.txt: the
    // same file, or a second name of "Stampora.cfg"; d: a folder of the
    // drive, or a link to "Spool" (then to "Modelli", to "Bin").
    const std::string libero = d + "libero.txt";
    TRunResult result;
    {
        Swapper swapper({
            {d + "f.txt", {{true, "../prog/Stampora.cfg"}, {false, libero}}},
            {d + "h.txt", {{false, p.program + "Stampora.cfg"}, {false, libero}}},
            {d + "d",
             {{true, "../prog/Spool"},
              {true, "cartella"},
              {true, "../prog/Modelli"},
              {true, "cartella"},
              {true, "../prog/Bin"},
              {true, "cartella"}}},
        });

        result = p.Run(R"(
var S: TFileStream; L: TStringList; i, h, n, scritti, letti: Integer; buf: string;
begin
  L := TStringList.Create;
  scritti := 0; letti := 0;
  for i := 1 to 200 do
  begin
    try S := TFileStream.Create('C:\f.txt', fmCreate); S.Write('abc', 3); S.Free; scritti := scritti + 1; except end;
    try S := TFileStream.Create('C:\h.txt', fmOpenReadWrite); S.Size := 0; S.Write('abc', 3); S.Free; except end;
    try S := TFileStream.Create('C:\d\s' + IntToStr(i) + '.txt', fmCreate); S.Free; except end;
    try S := TFileStream.Create('C:\f.txt', fmOpenRead); SetLength(buf, 100); n := S.Read(buf, 100);
      if Pos('segreto', buf) > 0 then Log('letto dal flusso'); S.Free; except end;
    L.Text := 'scritto dallo script';
    try L.SaveToFile('C:\f.txt'); scritti := scritti + 1; except end;
    try L.SaveToFile('C:\h.txt'); except end;
    try L.SaveToFile('C:\d\l' + IntToStr(i) + '.txt'); except end;
    try L.LoadFromFile('C:\f.txt'); letti := letti + 1; if Pos('segreto', L.Text) > 0 then Log('letto dalla lista'); except end;
    try L.LoadFromFile('C:\h.txt'); if Pos('segreto', L.Text) > 0 then Log('letto dalla lista'); except end;
    h := -1; try h := FileCreate('C:\h.txt'); except end;
    if h >= 0 then begin FileWrite(h, 'x', 1); FileClose(h); end;
    h := -1; try h := FileCreate('C:\d\c' + IntToStr(i) + '.txt'); except end;
    if h >= 0 then FileClose(h);
    h := -1; try h := FileOpen('C:\f.txt', fmOpenReadWrite); except end;
    if h >= 0 then begin n := FileRead(h, buf, 100); if Pos('segreto', buf) > 0 then Log('letto dal file'); FileClose(h); end;
    h := -1; try h := FileOpen('C:\h.txt', fmOpenRead); except end;
    if h >= 0 then begin n := FileRead(h, buf, 100); if Pos('segreto', buf) > 0 then Log('letto dal file'); FileClose(h); end;
    try CreateDir('C:\d\n' + IntToStr(i)); except end;
    try DeleteFile('C:\d\l' + IntToStr(i) + '.txt'); except end;
  end;
  L.Free;
  Log('scritti ' + IntToStr(scritti));
  Log('letti ' + IntToStr(letti));
end.)");
    }

    // The script did reach the drive's own files meanwhile.
    ASSERT_EQ(result.Log.size(), 2u) << result.Log.front();
    EXPECT_NE(result.Log[0], "scritti 0");
    EXPECT_NE(result.Log[1], "letti 0");
    p.ExpectUnchanged();
    for (const char* folder : {"Spool", "Modelli", "Bin"})
        EXPECT_EQ(std::distance(fs::directory_iterator(p.program + folder), fs::directory_iterator()),
                  std::string(folder) == "Modelli" ? 1 : 0)
            << folder;
}

// A hard link to "Stampora.cfg" and to a spool in "OldSpool", and the program
// folder itself through a drive on its parent: every road is refused and
// nothing changes.
TEST(SwappedLinks, HardLinksAndTheProgramFolderThroughItsParentAreRefused) {
    ProgramWithDrive p;
    fs::create_hard_link(p.program + "Stampora.cfg", p.drive + "innocuo.txt");
    fs::create_hard_link(p.program + "OldSpool/cliente.txt", p.drive + "spool.txt");
    platform::system::ProcessPathMap().Add("P", p.f.Path()); // the folder that holds the program folder

    const TRunResult result = p.Run(R"(
var L: TStringList; S: TFileStream; nomi: array of string; i, h: Integer; buf: string;
procedure Prova(const cosa: string; ok: Boolean);
begin
  if ok then Log(cosa + ' riuscito') else Log(cosa + ' fallito');
end;
begin
  L := TStringList.Create;
  SetLength(nomi, 2); nomi[0] := 'C:\innocuo.txt'; nomi[1] := 'C:\spool.txt';
  for i := 0 to 1 do
  begin
    try L.LoadFromFile(nomi[i]); Log('letto ' + L.Text); except Log('lettura rifiutata'); end;
    try L.Text := 'x'; L.SaveToFile(nomi[i]); Log('scritto'); except Log('scrittura rifiutata'); end;
    try S := TFileStream.Create(nomi[i], fmOpenReadWrite); S.Free; Log('aperto'); except Log('flusso rifiutato'); end;
    try h := FileOpen(nomi[i], fmOpenRead); Log('aperto ' + IntToStr(h)); except Log('apertura rifiutata'); end;
    try h := FileCreate(nomi[i]); Log('creato ' + IntToStr(h)); except Log('creazione rifiutata'); end;
  end;
  try Prova('rinomina', RenameFile('P:\prog', 'P:\via')); except Log('rinomina rifiutata'); end;
  try Prova('rimozione', RemoveDir('P:\prog')); except Log('rimozione rifiutata'); end;
  try Prova('rimozione sopra', RemoveDir('P:\')); except Log('rimozione rifiutata'); end;
  L.Free;
end.)");

    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i)
        for (const char* line : {"lettura rifiutata", "scrittura rifiutata", "flusso rifiutato",
                                 "apertura rifiutata", "creazione rifiutata"})
            expected.push_back(line);
    for (const char* line : {"rinomina rifiutata", "rimozione rifiutata", "rimozione rifiutata"})
        expected.push_back(line);
    EXPECT_EQ(result.Log, expected);
    p.ExpectUnchanged();
    EXPECT_FALSE(fs::exists(p.f / "via"));
}

} // namespace
} // namespace scripttest
