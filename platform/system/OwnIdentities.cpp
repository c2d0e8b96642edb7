#include "platform/system/OwnIdentities.h"

#include "core/FileDescriptor.h"
#include "core/Text.h"
#include "platform/system/OwnPlaces.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>

namespace platform::system {
namespace {

// How deep and how wide the search for a second name of a file goes through
// the own folders; beyond it the file is taken as one of theirs.
constexpr int kSearchDepth = 8;
constexpr std::size_t kSearchEntries = 1'000'000;

struct TFolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool StatusOf(const std::string& path, struct stat& status) {
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

std::string InFolder(const std::string& folder, std::string_view name) {
    return folder.empty() || folder.back() == '/' ? folder + std::string(name)
                                                  : folder + "/" + std::string(name);
}

// Each entry of an open folder: visit(name, status) answers true to stop.
template <class Visit> bool ForEachEntry(int folder, Visit&& visit) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return false;
    std::unique_ptr<DIR, TFolderCloser> dir(::fdopendir(listing));
    if (!dir) {
        ::close(listing);
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            visit(name, status))
            return true;
    }
    return false;
}

// True when folder, or a folder under it, holds a name of the file wanted;
// also when the search gives up before it has seen everything.
bool HoldsNameOf(int folder, const struct stat& wanted, int depth, std::size_t& seen) {
    return ForEachEntry(folder, [&](std::string_view name, const struct stat& status) {
        if (++seen > kSearchEntries)
            return true;
        if (S_ISREG(status.st_mode))
            return NodeOf(status) == NodeOf(wanted);
        if (!S_ISDIR(status.st_mode) || status.st_dev != wanted.st_dev)
            return false;
        if (depth >= kSearchDepth)
            return true;
        const core::FileDescriptor inner(
            ::openat(folder, std::string(name).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        return inner.Valid() && HoldsNameOf(inner.Get(), wanted, depth + 1, seen);
    });
}

} // namespace

TNodeId NodeOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

TOwnPlaces::TOwnPlaces(const std::string& programFolder, const std::string& logPrefix) {
    struct stat status {};
    if (!programFolder.empty()) {
        programFolder_ = ResolvedPath(programFolder);
        for (const char* folder : kOwnFolders)
            if (StatusOf(InFolder(programFolder_, folder), status) && S_ISDIR(status.st_mode))
                folders_.push_back({NodeOf(status), OwnFolderReason(folder)});
        for (const char* file : kOwnFiles)
            if (StatusOf(InFolder(programFolder_, file), status))
                files_.push_back({NodeOf(status), OwnFileReason(file)});
        if (StatusOf(programFolder_, status))
            program_ = NodeOf(status);
        // The program folder, then each folder above it up to the root.
        for (std::string folder = programFolder_;;) {
            if (StatusOf(folder, status))
                holders_.push_back(NodeOf(status));
            if (folder == "/" || folder.empty())
                break;
            const std::size_t slash = folder.rfind('/');
            folder = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
        }
    }
    // The log folders, and the day logs there are now, by identity.
    std::vector<TLogPlace> logs;
    if (!programFolder_.empty())
        logs.push_back({programFolder_, ""});
    if (!logPrefix.empty())
        logs.push_back(LogPlaceOf(logPrefix));
    for (const TLogPlace& log : logs) {
        const core::FileDescriptor folder(::open(log.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.Valid() || ::fstat(folder.Get(), &status) != 0)
            continue;
        logFolders_.push_back(NodeOf(status));
        logNamePrefixes_.push_back(log.NamePrefix);
        AddDayLogs(folder.Get(), log.NamePrefix);
    }
    if (StatusOf("/proc/self/exe", status))
        files_.push_back({NodeOf(status), kExecutableReason});
}

std::string TOwnPlaces::FolderReason(const struct stat& folder) const {
    const TNodeId id = NodeOf(folder);
    for (const TOwnNode& own : folders_)
        if (own.Id == id)
            return own.Reason;
    return {};
}

std::string TOwnPlaces::NameReason(const struct stat& folder, std::string_view name) const {
    const TNodeId id = NodeOf(folder);
    if (program_ == id) {
        for (const char* own : kOwnFolders)
            if (core::SameText(name, own))
                return OwnFolderReason(own);
        for (const char* own : kOwnFiles)
            if (core::SameText(name, own))
                return OwnFileReason(own);
    }
    for (std::size_t i = 0; i < logFolders_.size(); ++i)
        if (logFolders_[i] == id && IsDayLogName(name, logNamePrefixes_[i]))
            return kDayLogReason;
    return {};
}

std::string TOwnPlaces::FileReason(const struct stat& file) const {
    if (S_ISDIR(file.st_mode))
        return FolderReason(file);
    const TNodeId id = NodeOf(file);
    for (const TOwnNode& own : files_)
        if (own.Id == id)
            return own.Reason;
    // A file with a second name may have its first in an own folder.
    if (S_ISREG(file.st_mode) && file.st_nlink > 1 && InOwnFolders(file))
        return "Percorso su un file delle cartelle del programma";
    return {};
}

void TOwnPlaces::AddDayLogs(int folder, const std::string& namePrefix) {
    const int listing = ::dup(folder);
    std::unique_ptr<DIR, TFolderCloser> dir(listing < 0 ? nullptr : ::fdopendir(listing));
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat status {};
        if (IsDayLogName(entry->d_name, namePrefix) &&
            ::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            files_.push_back({NodeOf(status), kDayLogReason});
    }
}

bool TOwnPlaces::HoldsProgram(const struct stat& folder) const {
    return std::find(holders_.begin(), holders_.end(), NodeOf(folder)) != holders_.end();
}

bool TOwnPlaces::InOwnFolders(const struct stat& file) const {
    if (programFolder_.empty())
        return false;
    std::size_t seen = 0;
    for (const char* own : kOwnFolders) {
        const core::FileDescriptor folder(
            ::open(InFolder(programFolder_, own).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (folder.Valid() && ::fstat(folder.Get(), &status) == 0 && status.st_dev == file.st_dev &&
            HoldsNameOf(folder.Get(), file, 0, seen))
            return true;
    }
    return false;
}

} // namespace platform::system
