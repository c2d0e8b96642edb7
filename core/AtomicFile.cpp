#include "core/AtomicFile.h"

#include "core/Exception.h"
#include "core/Win1252.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace core {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

std::string Shown(const std::filesystem::path& path) {
    return Utf8ToWin1252(path.string());
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string suffix;
    for (auto value = generator(); suffix.size() < 12; value >>= 4)
        suffix += digits[value & 0xF];
    return suffix;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty())
        throw OsError(Shown(target_) + ": not a file name");
    const auto folder = target_.parent_path();
    // The temporary name keeps the start of the target's, short enough for
    // any file system whatever the target's length.
    int lastError = 0;
    for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
        temporary_ =
            folder / ("." + target_.filename().string().substr(0, 100) + "." + RandomSuffix() + ".tmp");
        // "x": fail rather than open a file (or link) that is already there.
        file_ = std::fopen(temporary_.c_str(), "wbx");
        lastError = errno;
        if (file_ == nullptr && lastError != EEXIST)
            break;
    }
    if (file_ == nullptr)
        throw OsError(Shown(target_) + ": " + Reason(lastError));
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Write(const void* data, std::size_t size) {
    if (file_ == nullptr)
        throw OsError(Shown(target_) + ": file already closed");
    if (size != 0 && std::fwrite(data, 1, size, file_) != size)
        throw OsError(Shown(target_) + ": " + Reason(errno));
}

void AtomicFile::Commit() {
    if (file_ == nullptr)
        throw OsError(Shown(target_) + ": file already closed");
    const bool flushed = std::fflush(file_) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (!flushed || !closed)
        throw OsError(Shown(target_) + ": " + Reason(!flushed ? flushError : closeError));
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
        throw OsError(Shown(target_) + ": " + error.message());
    committed_ = true;
}

void AtomicFile::Discard() noexcept {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

} // namespace core
