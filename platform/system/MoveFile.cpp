/*
 * Moves a file into a folder under the first free candidate name: a rename with RENAME_NOREPLACE,
 * a hard link where that flag is not supported, and across file systems a copy into a temporary
 * file placed the same way. Each step that places a name refuses an existing one, so a name that
 * appears meanwhile is never overwritten; the next candidate is tried instead.
 */
#include "platform/system/MoveFile.h"

#include "core/Exception.h"
#include "core/TemporaryFiles.h"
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

// The longest file name the file systems we write to take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;

// The first bytes of text, at most size, without splitting a UTF-8 character.
std::string CutAtCharacter(const std::string& text, std::size_t size) {
    if (text.size() <= size)
        return text;
    // Steps back over UTF-8 continuation bytes, so the cut falls before a lead byte: cutting the
    // two-byte "é" at 1 gives "".
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}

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
    // EINVAL or ENOSYS means the flag is not supported here; any other error is final.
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
            // A short write is continued from where it stopped.
            done += w;
        }
    }
}

} // namespace

std::string FreeNameCandidate(const std::string& fileName, int n) {
    if (n == 0)
        return fileName;
    std::string stem = ExtractFileStem(fileName);
    std::string ext = ExtractFileExt(fileName);
    // For "report.txt" at n 2 this gives "report_2.txt"; a 260-byte stem with ".txt" is cut to 249
    // bytes so the name stays at 255.
    const std::string suffix = "_" + std::to_string(n);
    // The stem gives way so that "_n" always fits; only an extension that
    // leaves no room at all is cut too.
    if (suffix.size() + ext.size() > kMaxNameBytes)
        ext = CutAtCharacter(ext, kMaxNameBytes - suffix.size());
    const std::size_t room = kMaxNameBytes - suffix.size() - ext.size();
    if (stem.size() > room)
        stem = CutAtCharacter(stem, room);
    return stem + suffix + ext;
}

bool CopyThenRemove(const std::string& source, const std::string& target) {
    struct stat existing {};
    // lstat, so a dangling link at target also counts as taken.
    if (::lstat(target.c_str(), &existing) == 0)
        return false;
    // With O_NOFOLLOW a source that is a link is refused rather than copied through.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.Get() < 0)
        ThrowErrno(errno);
    struct stat st {};
    if (::fstat(in.Get(), &st) != 0)
        ThrowErrno(errno);

    core::TemporaryFile temporary(target);
    CopyContents(in.Get(), temporary.Descriptor());
    ::fchmod(temporary.Descriptor(), st.st_mode & 07777);
    // The contents reach the disk before the target name appears.
    if (::fsync(temporary.Descriptor()) != 0)
        ThrowErrno(errno);
    temporary.Close();
    const Placed placed = PlaceNoReplace(temporary.Path().string(), target);
    if (placed == Placed::Exists)
        return false;
    // The temporary file sits in the target's folder, so any other result here is reported as
    // EXDEV.
    if (placed != Placed::Done)
        ThrowErrno(EXDEV);
    temporary.Forget();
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
    // n 0 tries the name itself, then name_1, name_2 and so on until one is placed.
    for (int n = 0; n < INT_MAX; ++n) {
        const std::string target = prefix + FreeNameCandidate(name, n);
        const Placed placed = PlaceNoReplace(source, target);
        if (placed == Placed::Done)
            return target;
        // CopyThenRemove answers false when this candidate is taken, and the loop goes on to the
        // next.
        if (placed == Placed::CrossDevice && CopyThenRemove(source, target))
            return target;
    }
    ThrowErrno(EEXIST);
}

} // namespace platform::system
