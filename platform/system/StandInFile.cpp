#include "platform/system/StandInFile.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/system/FileNames.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::system {
namespace {

std::string NameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() || name == "." || name == ".." ? std::string("file") : name;
}

bool IsEmptyFolder(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return false;
    bool empty = true;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(listing);
    return empty;
}

void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The private folders (mkdtemp) of the stand-ins. Making and removing a
// folder costs more than writing a small document, so a folder whose
// stand-in is gone, left empty, serves the next one; the few kept are
// removed when the process ends.
class TPrivateFolders {
public:
    TPrivateFolders() = default;
    TPrivateFolders(const TPrivateFolders&) = delete;
    TPrivateFolders& operator=(const TPrivateFolders&) = delete;
    ~TPrivateFolders() {
        for (const std::string& folder : free_)
            RemoveFolder(folder);
    }

    // A private folder, with its trailing "/".
    std::string Take() {
        {
            const std::lock_guard lock(mutex_);
            while (!free_.empty()) {
                std::string folder = std::move(free_.back());
                free_.pop_back();
                struct stat status {};
                if (::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                    return folder; // still there (a cleaner of /tmp may have been by)
            }
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw core::OsError(ShownName(pattern) + ": " + std::strerror(errno));
        return pattern + "/";
    }

    // Takes back a folder whose stand-in is gone: kept when the writer left
    // nothing else in it, else removed with all it holds.
    void Give(std::string folder) {
        if (IsEmptyFolder(folder)) {
            const std::lock_guard lock(mutex_);
            if (free_.size() < kKept) {
                free_.push_back(std::move(folder));
                return;
            }
        }
        RemoveFolder(folder);
    }

private:
    static constexpr std::size_t kKept = 4;
    std::mutex mutex_;
    std::vector<std::string> free_;
};

TPrivateFolders& PrivateFolders() {
    static TPrivateFolders folders;
    return folders;
}

} // namespace

TStandInFile::TStandInFile(std::string target)
    : target_(std::move(target)), folder_(PrivateFolders().Take()), path_(folder_ + NameOf(target_)) {}

TStandInFile::TStandInFile(std::string target, TReachedFolder folder) : TStandInFile(std::move(target)) {
    targetFolder_ = std::move(folder);
}

TStandInFile::~TStandInFile() {
    // The file, when it was not renamed into place; the folder then serves
    // the next stand-in, or is removed with what a writer left behind.
    ::unlink(path_.c_str());
    PrivateFolders().Give(folder_);
}

std::string TStandInFile::PathText() const {
    return PathAsText(path_);
}

void TStandInFile::TakeFromTarget(std::uint64_t limit) {
    const core::FileDescriptor file = OpenReachedFile(ProcessOwnPlaces(), target_, O_RDONLY);
    if (!file.Valid())
        throw core::ReadError(ShownName(target_) + ": " + std::strerror(errno));
    core::WriteFileAtomically(path_, core::ReadOpenFileBytes(file.Get(), ShownName(target_), limit));
}

bool TStandInFile::PutInPlace() const {
    struct stat status {};
    if (::lstat(path_.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (targetFolder_)
        PutReachedFile(ProcessOwnPlaces(), path_, *targetFolder_,
                       std::filesystem::path(target_).filename().string());
    else
        PutReachedFile(ProcessOwnPlaces(), path_, target_);
    return true;
}

} // namespace platform::system
