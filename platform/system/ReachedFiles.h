#pragma once
// Files and folders judged by what is reached, not by the name that leads
// there. Every folder of a path is opened in turn from the root without
// following a link; a link met on the way, or as the last name, is followed
// only by walking its target the same way. Each folder reached is checked
// against the own folders, the last name against the own names of the folder
// it is in, and what the last name opens against the own files, all by device
// and inode (OwnIdentities.h). The operation itself is then made relative to
// the folder reached: a second process that swaps a link or a folder meanwhile
// changes nothing that was checked. Nothing is created, truncated, removed or
// renamed before the check passed; the program folder and the folders above
// it are never renamed or removed.
//
// A refusal raises TPathRefused "<reason>: <path>". Any other failure answers
// false, nullopt or an invalid descriptor with errno set, as the system call
// would.
#include "core/FileDescriptor.h"
#include "platform/system/OwnIdentities.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::system {

// A regular file opened with open(2)'s flags (O_RDONLY, O_WRONLY, O_RDWR with
// O_CREAT, O_EXCL, O_TRUNC, O_APPEND): a file is created only where none
// was, and truncated only after it passed. A folder, device or pipe is no
// file here (EISDIR, EINVAL).
core::FileDescriptor OpenReachedFile(const TOwnPlaces& places, const std::string& path, int flags,
                                     mode_t mode = 0666);
// A folder opened for listing.
core::FileDescriptor OpenReachedFolder(const TOwnPlaces& places, const std::string& path);
// The status of the file or folder reached, links followed.
std::optional<struct stat> StatReached(const TOwnPlaces& places, const std::string& path);
// The permission bits of the file or folder reached.
bool ChangeModeReached(const TOwnPlaces& places, const std::string& path, mode_t mode);

// Removes a file (or a link, not what it leads to).
bool RemoveReachedFile(const TOwnPlaces& places, const std::string& path);
// Makes one folder.
bool MakeReachedFolder(const TOwnPlaces& places, const std::string& path);
// Makes a folder and every missing folder above it.
bool MakeReachedFolders(const TOwnPlaces& places, const std::string& path);

// A folder reached and kept open, for files put in it later without walking
// its path again: it is checked again, as the own places are then, at each.
struct TReachedFolder {
    core::FileDescriptor Descriptor; // O_PATH
    struct stat Status {};
    std::string Path; // the path it was reached by, named by failures and refusals
};
// MakeReachedFolders, keeping the folder; nullopt with errno set when it
// fails.
std::optional<TReachedFolder> KeepReachedFolders(const TOwnPlaces& places, const std::string& path);
// Removes an empty folder.
bool RemoveReachedFolder(const TOwnPlaces& places, const std::string& path);
// Renames a file or folder (a link itself, not what it leads to); never
// replaces what exists under the new name.
bool RenameReached(const TOwnPlaces& places, const std::string& from, const std::string& to);

// Writes bytes as the file path, under a temporary name in the folder reached
// and renamed into place relative to it. Raises core::OsError "<path>:
// <reason>".
void WriteReachedFile(const TOwnPlaces& places, const std::string& path, std::string_view bytes);
// Puts a finished file of the program's own (a private path, in a private
// folder) into place as path: renamed into the folder reached when both lie
// on one file system, else copied as WriteReachedFile writes; source may so
// be gone after.
void PutReachedFile(const TOwnPlaces& places, const std::string& source, const std::string& path);
// The same as name in a kept folder.
void PutReachedFile(const TOwnPlaces& places, const std::string& source, const TReachedFolder& folder,
                    const std::string& name);

} // namespace platform::system
