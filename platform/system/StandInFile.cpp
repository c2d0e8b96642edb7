#include "platform/system/StandInFile.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/system/FileNames.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace platform::system {
namespace {

std::string NameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() || name == "." || name == ".." ? std::string("file") : name;
}

} // namespace

TStandInFile::TStandInFile(std::string target)
    : target_(std::move(target)), folder_(std::filesystem::temp_directory_path().string()),
      path_(folder_.Path() + NameOf(target_)) {}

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
    PutReachedFile(ProcessOwnPlaces(), path_, target_);
    return true;
}

} // namespace platform::system
