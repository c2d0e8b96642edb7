#pragma once
// Writes a file under a temporary name in the target's folder and renames it
// into place on Commit, so readers never see a half-written file and a
// failure leaves nothing under the target name. Without Commit the temporary
// file is removed; the temporary is one of core::TemporaryFile's, so a killed
// process leaves it listed for removal at the next start.
#include "core/TemporaryFiles.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace core {

class AtomicFile {
public:
    // Creates the temporary file (never an existing one); raises OsError
    // "<target>: <reason>".
    explicit AtomicFile(std::filesystem::path target);
    // The same in an open folder, by target's file name (TemporaryFile's
    // folder form): the rename into place is relative to that folder.
    AtomicFile(int folder, std::filesystem::path target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    const std::filesystem::path& TemporaryPath() const { return temporary_.Path(); }
    // Both raise OsError "<target>: <reason>".
    void Write(const void* data, std::size_t size);
    void Commit();

private:
    void OpenStream();

    std::filesystem::path target_;
    TemporaryFile temporary_;
    std::FILE* file_ = nullptr;
};

// Writes the bytes to target through an AtomicFile. A target that is one of
// our own temporaries, already made (a caller's private file, put in place
// by that caller), is written as it is; should that fail, it is removed.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace core
