#pragma once
// Temporary files written beside their target. Their names say what they are
// (".fattura.pdf.impaginex-<12 hex digits>.tmp": hidden, the target's name,
// the program, a random part) and, once the program has opened its journal,
// each one is listed there from before it is created until it is put in
// place or removed. A process killed in the middle of a write thus leaves a
// list of what it left behind, and the next start removes those files.
#include <filesystem>
#include <string>
#include <vector>

namespace core {

// A fresh temporary name for target, in target's folder.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target);
// Whether a file name (without folder) has the form TemporaryNameFor gives.
bool IsTemporaryName(const std::string& fileName);

// A temporary file for target, created empty and open for writing (never an
// existing file or link) and listed in the journal; removed when the object
// goes away unless it was put in place first.
class TemporaryFile {
public:
    // Raises OsError "<target>: <reason>".
    explicit TemporaryFile(std::filesystem::path target);
    // The same in an open folder (a descriptor the object copies): the
    // temporary is made, removed and renamed onto target's file name
    // relative to that folder, whatever its path leads to meanwhile; target's
    // path names the folder in the journal and in messages.
    TemporaryFile(int folder, std::filesystem::path target);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Target() const { return target_; }
    // The open descriptor, -1 once closed or handed over.
    int Descriptor() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int ReleaseDescriptor();
    // Closes the descriptor; raises OsError "<target>: <reason>".
    void Close();
    // Renames the file onto the target, replacing what is there; raises
    // OsError "<target>: <reason>" and then keeps the temporary for removal.
    void PutInPlace();
    // The caller has moved the file away itself: it is no longer ours.
    void Forget();

private:
    void Create();
    // A path as the calls relative to folder_ take it.
    std::string At(const std::filesystem::path& path) const;

    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    int folder_; // AT_FDCWD, or the folder's own descriptor
};

// The process-wide journal of temporary files in progress.
class TemporaryJournal {
public:
    // Takes the journal file: removes the temporaries that an earlier process
    // listed and left behind (returns their paths), then lists this
    // process's ones there. Raises OsError when the journal cannot be used.
    static std::vector<std::filesystem::path> Open(const std::filesystem::path& journalFile);
    // Stops listing; the journal is left empty when nothing is in progress.
    static void Close();

    // Called by TemporaryFile; nothing happens while no journal is open.
    static void Added(const std::filesystem::path& temporary);
    static void Removed(const std::filesystem::path& temporary);
};

} // namespace core
