#include "platform/system/FileInFolder.h"

#include "core/Exception.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

TFileInFolder::TFileInFolder(const std::string& folder, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return; // no one name of the folder: nothing is there
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 && (errno == ENOENT || errno == ENOTDIR))
        return;
    if (dir < 0)
        throw core::ReadError("cannot open " + folder + ": " + SystemErrorText(errno));
    // Not blocking, so that a FIFO opens at once and is then refused.
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    const int error = errno;
    ::close(dir);
    if (fd < 0) {
        if (error == ENOENT)
            return;
        // ELOOP: a link under the name; ENXIO: a socket.
        if (error == ELOOP || error == ENXIO) {
            kind_ = TKind::NotAFile;
            return;
        }
        throw core::ReadError("cannot open " + IncludeTrailingSeparator(folder) + name + ": " +
                              SystemErrorText(error));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        kind_ = TKind::NotAFile;
        return;
    }
    // Reads wait for the disk again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    kind_ = TKind::File;
    fd_ = fd;
    size_ = static_cast<std::int64_t>(st.st_size);
}

TFileInFolder::~TFileInFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform::system
