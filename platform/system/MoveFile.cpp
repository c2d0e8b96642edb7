#include "platform/system/MoveFile.h"

#include "core/Exception.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::system {
namespace {

enum class Placed { Done, Exists, Unsupported, CrossDevice };

[[noreturn]] void ThrowErrno(int error) {
    throw core::OsError(SystemErrorText(error));
}

// Puts source at target only when target does not exist.
Placed PlaceNoReplace(const std::string& source, const std::string& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return Placed::Done;
    const int error = errno;
    if (error == EEXIST)
        return Placed::Exists;
    if (error == EXDEV)
        return Placed::CrossDevice;
    if (error != EINVAL && error != ENOSYS)
        ThrowErrno(error);
    // A file system without the no-replace rename: a hard link refuses an
    // existing name just as well.
    if (::link(source.c_str(), target.c_str()) != 0) {
        const int linkError = errno;
        if (linkError == EEXIST)
            return Placed::Exists;
        if (linkError == EXDEV)
            return Placed::CrossDevice;
        ThrowErrno(linkError);
    }
    ::unlink(source.c_str());
    return Placed::Done;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

void CopyContents(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno(errno);
            }
            done += w;
        }
    }
}

} // namespace

std::string FreeNameCandidate(const std::string& fileName, int n) {
    if (n == 0)
        return fileName;
    return ExtractFileStem(fileName) + "_" + std::to_string(n) + ExtractFileExt(fileName);
}

bool CopyThenRemove(const std::string& source, const std::string& target) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return false;
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.Get() < 0)
        ThrowErrno(errno);
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0)
        ThrowErrno(errno);

    std::string temporary = ExtractFilePath(target) + ".impaginex-XXXXXX";
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.Get() < 0)
        ThrowErrno(errno);
    try {
        CopyContents(in.Get(), out.Get());
        ::fchmod(out.Get(), st.st_mode & 07777);
        if (::fsync(out.Get()) != 0 || ::close(out.Release()) != 0)
            ThrowErrno(errno);
        const Placed placed = PlaceNoReplace(temporary, target);
        if (placed == Placed::Exists) {
            ::unlink(temporary.c_str());
            return false;
        }
        if (placed != Placed::Done)
            ThrowErrno(EXDEV);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::unlink(source.c_str()) != 0) {
        // Keep one copy only: take back the placed one, the source stays.
        const int error = errno;
        ::unlink(target.c_str());
        ThrowErrno(error);
    }
    return true;
}

std::string MoveToFreeName(const std::string& source, const std::string& folder) {
    const std::string name = ExtractFileName(source);
    const std::string prefix = IncludeTrailingSeparator(folder);
    for (int n = 0; n < INT_MAX; ++n) {
        const std::string target = prefix + FreeNameCandidate(name, n);
        const Placed placed = PlaceNoReplace(source, target);
        if (placed == Placed::Done)
            return target;
        if (placed == Placed::CrossDevice && CopyThenRemove(source, target))
            return target;
    }
    ThrowErrno(EEXIST);
}

} // namespace platform::system
