#pragma once
// The program's own places as the file system knows them: by device and
// inode, so that what a descriptor reached is judged whatever name led there
// (a link, a hard link, a bind mount). The identities are taken when the
// object is made; make one for each operation, as the own files are replaced
// whole when the service rewrites them.
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::system {

struct TNodeId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TNodeId&) const = default;
};

TNodeId NodeOf(const struct stat& status);

class TOwnPlaces {
public:
    // programFolder holds the own folders and files (empty: none, only the
    // executable is the program's own); logPrefix is the day log's name
    // prefix (empty: the program folder), as TWindowsPathMap keeps them.
    TOwnPlaces(const std::string& programFolder, const std::string& logPrefix);

    // Why a folder reached is one of the own folders; empty text when it is
    // none.
    std::string FolderReason(const struct stat& folder) const;
    // Why a name in a folder reached is the program's own by its name: an own
    // file or folder in the program folder, a day log in the log folder.
    std::string NameReason(const struct stat& folder, std::string_view name) const;
    // Why a file reached is the program's own: an own file, a day log, the
    // executable, or a second name of a file in an own folder.
    std::string FileReason(const struct stat& file) const;
    // True for the program folder and every folder that holds it, which are
    // never renamed, removed or replaced.
    bool HoldsProgram(const struct stat& folder) const;

private:
    struct TOwnNode {
        TNodeId Id;
        std::string Reason;
    };
    bool InOwnFolders(const struct stat& file) const;
    void AddDayLogs(int folder, const std::string& namePrefix);

    std::string programFolder_; // resolved, empty without one
    std::optional<TNodeId> program_;
    std::vector<TOwnNode> folders_;
    std::vector<TOwnNode> files_;
    std::vector<TNodeId> holders_; // the program folder and the folders above it
    std::vector<TNodeId> logFolders_;
    std::vector<std::string> logNamePrefixes_; // one for each of logFolders_
};

} // namespace platform::system
