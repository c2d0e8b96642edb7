/*
 * Thin wrappers over POSIX calls for the executable's place, absolute folders, file checks and
 * error texts. The two lookups of the executable and the current folder throw core::OsError with
 * the system's text; the others report failure only through their result.
 */
#include "platform/system/FileSystem.h"

#include "core/Exception.h"
#include "platform/system/FilePaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the returned length builds the string; one byte of the
    // buffer is held back.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        throw core::OsError("cannot find the executable: " + SystemErrorText(errno));
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ExecutableFolder() {
    return ExtractFilePath(ExecutablePath());
}

std::string AbsoluteFolder(const std::string& folder) {
    if (!folder.empty() && folder.front() == '/')
        return IncludeTrailingSeparator(folder);
    // getcwd with a null buffer and size 0 allocates the text itself, hence the free once it is
    // copied.
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr)
        throw core::OsError("cannot read the current folder: " + SystemErrorText(errno));
    std::string base = IncludeTrailingSeparator(cwd);
    std::free(cwd);
    return IncludeTrailingSeparator(base + folder);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::int64_t FileSizeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

void CreateDir(const std::string& folder) {
    ::mkdir(folder.c_str(), 0775);
}

std::string SystemErrorText(int error) {
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

} // namespace platform::system
