/*
 * Reads a file's identity with stat, which follows symbolic links, so a link yields the identity
 * of the file it points to.
 */
#include "platform/system/FileIdentity.h"

#include <sys/stat.h>

namespace platform::system {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
    // 2 s and 5 ns give 2000000005; the product is taken in 64 bits.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

std::optional<TFileIdentity> FileIdentityOf(const std::string& path) {
    struct stat status {};
    // Any stat failure, whether a missing file or a denied permission, gives nothing.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return TFileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                         static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim),
                         Nanoseconds(status.st_ctim)};
}

} // namespace platform::system
