#pragma once
// The program's own places as the file system knows them: by device and
// inode, so that what a descriptor reached is judged whatever name led there
// (a link, a hard link, a bind mount).
//
// The identities are kept, not searched for: one registry per program folder
// and day log prefix, shared by every TOwnPlaces of the process, holds the
// identity of each own file and of every file and folder in the own folders
// (their whole trees), each day log and the executable. It is built once,
// listing the own folders, and kept up to date by the system's change
// notifications on those folders (inotify): TakeChanges applies the changes
// recorded since it was last called, one of a folder whose name it tracks by
// looking at that name again. Questions answer from what is known then: taken
// after descriptors were opened, the answers about them know every own file
// that had a name in the own places when they were opened, at the cost of
// one poll when nothing changed.
// A lost notification (a queue overflow), a change of the mounts or of the
// folders that lead to the program folder rebuilds it all; where no
// notification can be had (no inotify, too many watches, a network file
// system whose changes made on other machines are not told) it is rebuilt
// at every question, as slow as it is right.
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform::system {

struct TNodeId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TNodeId&) const = default;
};

TNodeId NodeOf(const struct stat& status);

class TOwnRegistry;

class TOwnPlaces {
public:
    // programFolder holds the own folders and files (empty: none, only the
    // executable is the program's own); logPrefix is the day log's name
    // prefix (empty: the program folder), as TWindowsPathMap keeps them.
    // Cheap after the first: the registry of the same two is shared.
    TOwnPlaces(const std::string& programFolder, const std::string& logPrefix);

    // Applies the changes to the own places recorded so far; the questions
    // below answer from what is known then.
    void TakeChanges() const;

    // Why a folder reached is one of the own folders, or a folder in one;
    // empty text when it is none.
    std::string FolderReason(const struct stat& folder) const;
    // Why a name in a folder reached is the program's own by its name: an own
    // file or folder in the program folder, a day log in the log folder.
    std::string NameReason(const struct stat& folder, std::string_view name) const;
    // Why a file reached is the program's own: an own file, a day log, the
    // executable, or a file in an own folder.
    std::string FileReason(const struct stat& file) const;
    // True for the program folder and every folder that holds it, which are
    // never renamed, removed or replaced.
    bool HoldsProgram(const struct stat& folder) const;

private:
    std::shared_ptr<TOwnRegistry> registry_;
};

} // namespace platform::system
