#include "platform/system/FolderWatch.h"

#include "core/Exception.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform::system {
namespace {

constexpr std::uint32_t kEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR;

} // namespace

TFolderWatch::TFolderWatch(const std::string& folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        throw core::OsError(SystemErrorText(errno));
    if (::inotify_add_watch(fd_, folder.c_str(), kEvents) < 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw core::OsError(SystemErrorText(error));
    }
}

TFolderWatch::~TFolderWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool TFolderWatch::Wait(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready <= 0 || (p.revents & POLLIN) == 0)
        return false;
    // Whatever happens from here on is recorded anew for the next wait.
    Drain();
    return true;
}

void TFolderWatch::Drain() {
    alignas(inotify_event) char buffer[4096];
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
}

} // namespace platform::system
