/*
 * A temporary file is made beside its target under a random hidden name and listed in the journal
 * before it is opened. It is later renamed onto the target or removed. PutInPlace closes and
 * renames it, then Forget clears the name, so the destructor skips its own unlink and journal
 * entry. With a folder descriptor, every call works relative to the object's own copy of it.
 */
#include "core/TemporaryFiles.h"

#include "core/Exception.h"
#include "core/LogText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".impaginex-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kRandomDigits = 12;
// The part of the target's name kept in the temporary's, short enough for
// any file system whatever the target's length.
constexpr std::size_t kKeptName = 100;

std::string Shown(const fs::path& path) {
    return ShownDiskName(path.string());
}

[[noreturn]] void Fail(const fs::path& target, int error) {
    throw OsError(Shown(target) + ": " + std::strerror(error));
}

std::string RandomDigits() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto value = generator(); out.size() < kRandomDigits; value >>= 4)
        out += digits[value & 0xF];
    return out;
}

} // namespace

fs::path TemporaryNameFor(const fs::path& target) {
    // Only the first 100 bytes of the target's name are kept. A target "a.pdf" gives
    // ".a.pdf.impaginex-" plus 12 hex digits and ".tmp".
    const std::string name = target.filename().string().substr(0, kKeptName);
    return target.parent_path() / ("." + name + std::string(kMark) + RandomDigits() + std::string(kEnd));
}

bool IsTemporaryName(const std::string& fileName) {
    // The tail is 11 + 12 + 4 = 27 bytes, so a name needs at least 28 with its leading dot.
    const std::size_t tail = kMark.size() + kRandomDigits + kEnd.size();
    if (fileName.size() < 1 + tail || fileName[0] != '.')
        return false;
    const std::string_view end(fileName.data() + fileName.size() - tail, tail);
    if (end.substr(0, kMark.size()) != kMark || end.substr(end.size() - kEnd.size()) != kEnd)
        return false;
    for (const char c : end.substr(kMark.size(), kRandomDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

TemporaryFile::TemporaryFile(fs::path target) : target_(std::move(target)), folder_(AT_FDCWD) {
    Create();
}

TemporaryFile::TemporaryFile(int folder, fs::path target) : target_(std::move(target)), folder_(AT_FDCWD) {
    // The object takes its own close-on-exec copy, so the caller keeps and closes its descriptor
    // as before.
    folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (folder_ < 0) {
        folder_ = AT_FDCWD;
        Fail(target_, errno);
    }
    // A throwing constructor gets no destructor call, so the copy is closed here.
    try {
        Create();
    } catch (...) {
        ::close(folder_);
        throw;
    }
}

std::string TemporaryFile::At(const fs::path& path) const {
    return folder_ == AT_FDCWD ? path.string() : path.filename().string();
}

void TemporaryFile::Create() {
    if (target_.filename().empty())
        throw OsError(Shown(target_) + ": not a file name");
    int lastError = 0;
    // O_EXCL with O_NOFOLLOW means an existing file or link at the name is never opened. Only
    // EEXIST draws a new name, for up to 16 tries; any other error stops at once.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        path_ = TemporaryNameFor(target_);
        // Listed before it exists, so a kill at any moment leaves it listed.
        TemporaryJournal::Added(path_);
        fd_ =
            ::openat(folder_, At(path_).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        lastError = errno;
        TemporaryJournal::Removed(path_);
        if (lastError != EEXIST)
            break;
    }
    if (fd_ < 0) {
        path_.clear();
        Fail(target_, lastError);
    }
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty()) {
        ::unlinkat(folder_, At(path_).c_str(), 0);
        TemporaryJournal::Removed(path_);
    }
    if (folder_ != AT_FDCWD)
        ::close(folder_);
}

// path_ stays set, so the destructor still removes the file unless it is put in place or
// forgotten.
int TemporaryFile::ReleaseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void TemporaryFile::Close() {
    if (fd_ < 0)
        return;
    const int result = ::close(fd_);
    // fd_ is cleared even when close fails, so the destructor does not close it again.
    fd_ = -1;
    if (result != 0)
        Fail(target_, errno);
}

void TemporaryFile::PutInPlace() {
    // Closing first lets a failed close raise before the target is replaced. On a failed rename,
    // Forget is not reached, so the destructor removes the temporary.
    Close();
    if (::renameat(folder_, At(path_).c_str(), folder_, At(target_).c_str()) != 0)
        Fail(target_, errno);
    Forget();
}

void TemporaryFile::Forget() {
    if (path_.empty())
        return;
    TemporaryJournal::Removed(path_);
    path_.clear();
}

} // namespace core
