#include "core/AtomicFile.h"

#include "core/Exception.h"
#include "core/Win1252.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace core {
namespace {

std::string Failure(const std::filesystem::path& target, const std::string& reason) {
    return Utf8ToWin1252(target.string()) + ": " + reason;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(target), temporary_(std::move(target)) {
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
    AtomicFile file(target);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

} // namespace core
