// The file gate's cost (ReachedFiles.h): one file on an 8-level path of a
// drive created, written and read again through the gate, beside the same
// with plain openat; with a program folder that holds no day log or 1,500
// (four years), or 60,000 spools in "OldSpool", and the file with a second
// name (a hard link) there. The same 100 times over by a script (TFileStream),
// as a template's script does it.
#include "core/FileDescriptor.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::system;

constexpr const char* kFolders = "a/b/c/d/e/f/g/"; // with the file's name, 8 levels below the drive

void Touch(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A program folder of a site that has run a while, its own folders made, with
// `logs` day logs and `spools` files in "OldSpool", and drive C: beside it.
class GateFolder {
public:
    GateFolder(int logs, int spools) {
        std::string pattern = (fs::temp_directory_path() / "impaginex-gate-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        root = pattern;
        program = (root / "prog").string() + "/";
        drive = (root / "C").string() + "/";
        for (const char* folder : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"})
            fs::create_directories(program + folder);
        fs::create_directories(drive + kFolders);
        Touch(program + "Stampora.cfg", "<C/>");
        for (int day = 0; day < logs; ++day) {
            char name[64];
            std::snprintf(name, sizeof name, "Impaginex %04d-%02d-%02d.log", 2020 + day / 372,
                          1 + day / 31 % 12, 1 + day % 31);
            Touch(program + name, "riga del log\n");
        }
        for (int spool = 0; spool < spools; ++spool)
            Touch(program + "OldSpool/spool-" + std::to_string(spool) + ".txt", "x");
        Touch(drive + kFolders + "doppio.txt", "riga\n");
        fs::create_hard_link(drive + kFolders + "doppio.txt", drive + kFolders + "secondo-nome.txt");
    }
    ~GateFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The process's drive table on this folder, its own places known before
    // the clock runs.
    void Use() const {
        sys::TWindowsPathMap& map = sys::ProcessPathMap();
        map = sys::TWindowsPathMap();
        map.ProgramFolder = program;
        map.Add("C", drive);
        (void)sys::ProcessOwnPlaces();
    }

    fs::path root;
    std::string program;
    std::string drive;
};

const GateFolder& FolderOf(std::int64_t logs, std::int64_t spools) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<GateFolder>> folders;
    auto& folder = folders[{logs, spools}];
    if (!folder)
        folder = std::make_unique<GateFolder>(static_cast<int>(logs), static_cast<int>(spools));
    return *folder;
}

// The file of a row: one with a single name, or one with a second.
std::string FileOf(const GateFolder& folder, std::int64_t secondName) {
    return folder.drive + kFolders + (secondName != 0 ? "doppio.txt" : "semplice.txt");
}

void Rows(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"logs", "spools", "linked"})
        ->Args({0, 0, 0})
        ->Args({1500, 0, 0})
        ->Args({0, 60000, 0})
        ->Args({0, 60000, 1})
        ->Unit(benchmark::kMicrosecond);
}

// Created (or truncated), written, closed, opened again and read.
void Ours_GatedFile(benchmark::State& state) {
    const GateFolder& folder = FolderOf(state.range(0), state.range(1));
    folder.Use();
    const std::string path = FileOf(folder, state.range(2));
    char buffer[64];
    for (auto _ : state) {
        core::FileDescriptor out =
            sys::OpenReachedFile(sys::ProcessOwnPlaces(), path, O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (!out.Valid() || ::write(out.Get(), "riga\n", 5) != 5)
            state.SkipWithError("not written");
        out.Reset();
        const core::FileDescriptor in = sys::OpenReachedFile(sys::ProcessOwnPlaces(), path, O_RDONLY);
        if (!in.Valid() || ::read(in.Get(), buffer, sizeof buffer) != 5)
            state.SkipWithError("not read");
    }
}
BENCHMARK(Ours_GatedFile)->Apply(Rows);

void Floor_PlainFile(benchmark::State& state) {
    const GateFolder& folder = FolderOf(state.range(0), state.range(1));
    const std::string path = FileOf(folder, state.range(2));
    char buffer[64];
    for (auto _ : state) {
        core::FileDescriptor out(
            ::openat(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644));
        if (!out.Valid() || ::write(out.Get(), "riga\n", 5) != 5)
            state.SkipWithError("not written");
        out.Reset();
        const core::FileDescriptor in(::openat(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!in.Valid() || ::read(in.Get(), buffer, sizeof buffer) != 5)
            state.SkipWithError("not read");
    }
}
BENCHMARK(Floor_PlainFile)->Apply(Rows);

// A script that creates, writes and reads 100 small files on the 8-level
// path through its streams; time per file.
void Ours_ScriptFiles(benchmark::State& state) {
    using namespace platform::script;
    static TAdapterRegistry* registry = [] {
        static TAdapterRegistry instance;
        RegisterStandardRoutines(instance);
        return &instance;
    }();
    const GateFolder& folder = FolderOf(state.range(0), state.range(1));
    folder.Use();
    const TCompiledScript compiled = TScriptProgram::Compile(R"(
var S: TFileStream; i, n: Integer; buf, name: string;
begin
  for i := 1 to 100 do
  begin
    name := 'C:\a\b\c\d\e\f\g\f' + IntToStr(i) + '.txt';
    S := TFileStream.Create(name, fmCreate); S.Write('riga del file', 13); S.Free;
    S := TFileStream.Create(name, fmOpenRead); SetLength(buf, 13); n := S.Read(buf, 13); S.Free;
    if n <> 13 then raise Exception.Create('non letto');
  end;
end.)",
                                                             *registry);
    for (auto _ : state) {
        TScriptProgram program(*registry);
        program.SetCompiled(compiled);
        program.OnMapFileName = [](const std::string& name) { return sys::MapWindowsPath(name); };
        program.Run();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Ours_ScriptFiles)
    ->ArgNames({"logs", "spools"})
    ->Args({0, 0})
    ->Args({1500, 0})
    ->Args({0, 60000})
    ->Unit(benchmark::kMillisecond);

} // namespace
