/*
 * Holds one non-blocking inotify instance with one watch on the folder. Events stay queued in the
 * kernel between waits, which is how changes are kept for the next Wait. When a drained batch
 * shows the watched folder gone, the old watch is removed, the folder is made again and a new
 * watch is added before Wait answers.
 */
#include "platform/system/FolderWatch.h"

#include "core/Exception.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform::system {
namespace {

constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                  IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

TFolderWatch::TFolderWatch(const std::string& folder) : folder_(folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        throw core::OsError(SystemErrorText(errno));
    // The inotify descriptor is closed here because the destructor does not run when a constructor
    // throws.
    try {
        AddWatch();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

TFolderWatch::~TFolderWatch() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TFolderWatch::AddWatch() {
    watch_ = ::inotify_add_watch(fd_, folder_.c_str(), kEvents);
    if (watch_ < 0)
        throw core::OsError(SystemErrorText(errno));
}

bool TFolderWatch::Wait(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready <= 0 || (p.revents & POLLIN) == 0)
        return false;
    // Whatever happens from here on is recorded anew for the next wait.
    if (Drain()) {
        ::inotify_rm_watch(fd_, watch_);
        CreateDir(folder_);
        AddWatch();
    }
    return true;
}

bool TFolderWatch::Drain() {
    alignas(inotify_event) char buffer[4096];
    bool gone = false;
    ssize_t n = 0;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
        // Each event is a fixed header followed by len name bytes, so the next one starts that
        // many bytes beyond the header.
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events of a watch given up earlier (its IN_IGNORED) do not count.
            if (event->wd == watch_ && (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)))
                gone = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return gone;
}

} // namespace platform::system
