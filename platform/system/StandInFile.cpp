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
#include <unistd.h>

namespace platform::system {
namespace {

std::string NameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() || name == "." || name == ".." ? std::string("file") : name;
}

} // namespace

TStandInFile::TStandInFile(std::string target) : target_(std::move(target)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw core::OsError(ShownName(pattern) + ": " + std::strerror(errno));
    folder_ = pattern + "/";
    path_ = folder_ + NameOf(target_);
}

TStandInFile::~TStandInFile() {
    // The file, when it was not renamed into place, then the folder; a
    // writer that left more behind has it all listed and removed.
    ::unlink(path_.c_str());
    if (::rmdir(folder_.c_str()) != 0 && errno == ENOTEMPTY) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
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
    PutReachedFile(ProcessOwnPlaces(), path_, target_);
    return true;
}

} // namespace platform::system
