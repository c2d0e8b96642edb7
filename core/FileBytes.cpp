/*
 * Reads a whole regular file into a string, capped at a maximum size. ReadFileBytes opens the path
 * and holds the descriptor in a FileDescriptor, so it is closed even when a later step throws.
 * ReadOpenFileBytes then checks the type and size with fstat before ReadHandleBytes reads that
 * many bytes.
 */
#include "core/FileBytes.h"

#include "core/Exception.h"
#include "core/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

std::string ReadFileBytes(const std::string& path, std::uint64_t maxSize) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat check then rejects
    // it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw ReadError("cannot open " + path + ": " + std::strerror(errno));
    const FileDescriptor closer(fd);
    return ReadOpenFileBytes(fd, path, maxSize);
}

std::string ReadOpenFileBytes(int fd, const std::string& path, std::uint64_t maxSize) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw ReadError(path + " is not a regular file");
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxSize)
        throw ReadError(path + " is too large");
    return ReadHandleBytes(fd, static_cast<std::size_t>(info.st_size), path);
}

std::string ReadHandleBytes(int fd, std::size_t count, const std::string& path) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    // A single read may return fewer bytes than asked, so the loop repeats and retries on EINTR.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ReadError("cannot read " + path + ": " + std::strerror(errno));
        // A file that shrank after fstat ends early; for example, with count 100 and 60 bytes
        // left, the resize returns 60.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace core
