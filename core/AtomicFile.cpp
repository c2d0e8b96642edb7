#include "core/AtomicFile.h"

#include "core/Exception.h"
#include "core/LogText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

std::string Failure(const std::filesystem::path& target, const std::string& reason) {
    return ShownDiskName(target.string()) + ": " + reason;
}

// Writes the bytes over target when it is one of our own temporaries, there
// as a plain file: private until its maker puts it in place, it needs no
// temporary of its own. A failure leaves it neither half written nor there,
// so its maker sees that nothing was written. False, writing nothing, for
// any other target.
bool WriteOwnTemporary(const std::filesystem::path& target, std::string_view bytes) {
    if (!IsTemporaryName(target.filename().string()))
        return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // An empty file is not truncated: on some file systems (ext4) a
    // truncation makes the close wait for the data to be written out.
    int error = status.st_size == 0 || ::ftruncate(fd, 0) == 0 ? 0 : errno;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error != 0)
        (void)::ftruncate(fd, 0);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(target.c_str());
        throw OsError(Failure(target, std::strerror(error)));
    }
    return true;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(target), temporary_(std::move(target)) {
    OpenStream();
}

AtomicFile::AtomicFile(int folder, std::filesystem::path target)
    : target_(target), temporary_(folder, std::move(target)) {
    OpenStream();
}

void AtomicFile::OpenStream() {
    const int fd = temporary_.ReleaseDescriptor();
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(fd);
        throw OsError(Failure(target_, std::strerror(error)));
    }
}

AtomicFile::~AtomicFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void AtomicFile::Write(const void* data, std::size_t size) {
    if (file_ == nullptr)
        throw OsError(Failure(target_, "file already closed"));
    if (size != 0 && std::fwrite(data, 1, size, file_) != size)
        throw OsError(Failure(target_, std::strerror(errno)));
}

void AtomicFile::Commit() {
    if (file_ == nullptr)
        throw OsError(Failure(target_, "file already closed"));
    const bool flushed = std::fflush(file_) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (!flushed || !closed)
        throw OsError(Failure(target_, std::strerror(!flushed ? flushError : closeError)));
    temporary_.PutInPlace();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    if (WriteOwnTemporary(target, bytes))
        return;
    AtomicFile file(target);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

} // namespace core
