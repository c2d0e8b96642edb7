#pragma once
// A private file that stands in for a file a template or a script names,
// for the writers and readers that open their files by name (documents,
// pictures, exports): a reader is given a copy of the file reached, a writer
// writes the private file, which is then put in place. The file named is so
// reached only through ReachedFiles.h, whatever its name leads to meanwhile.
#include "platform/system/ReachedFiles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::system {

class TStandInFile {
public:
    // target is the native path of the file named. Raises core::OsError when
    // the private folder cannot be made.
    explicit TStandInFile(std::string target);
    // The same for a target whose folder was reached and kept before
    // (KeepReachedFolders): it is put in place there.
    TStandInFile(std::string target, TReachedFolder folder);
    ~TStandInFile();
    TStandInFile(const TStandInFile&) = delete;
    TStandInFile& operator=(const TStandInFile&) = delete;

    // The private file's native path; it has the target's file name.
    const std::string& Path() const { return path_; }
    // The private path as the system's text (FileNames.h).
    std::string PathText() const;

    // Copies the file reached into the private file, at most limit bytes.
    // Raises TPathRefused, or core::ReadError "<target>: <reason>".
    void TakeFromTarget(std::uint64_t limit);
    // Puts what was written into place when the writer wrote anything
    // (PutReachedFile: renamed there when it can be, so the private file may
    // be gone after); answers whether it did. Raises TPathRefused or
    // core::OsError.
    bool PutInPlace() const;

private:
    std::string target_;
    std::string folder_; // private (mkdtemp), with its trailing "/"; given back with the object
    std::string path_;
    std::optional<TReachedFolder> targetFolder_;
};

} // namespace platform::system
