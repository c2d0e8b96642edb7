#include "platform/system/WriterProbe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

// A writer that opens the file while we hold the lease makes the kernel send
// SIGIO, whose default action ends the process; the lease is held for a
// moment only, so the notice is not needed.
void IgnoreLeaseBreakSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGIO, &action, nullptr);
    });
}

} // namespace

TWriterState ProbeWriter(const std::string& path) {
    IgnoreLeaseBreakSignal();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return TWriterState::Missing;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TWriterState::Missing;
    }
    TWriterState state = TWriterState::Finished;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    } else if (errno == EAGAIN || errno == EBUSY) {
        state = TWriterState::Writing;
    }
    // Any other refusal (a file system without leases, a file of another user
    // without the lease capability) cannot tell a writer apart: the file is
    // taken as finished rather than left in the folder for ever.
    ::close(fd);
    return state;
}

} // namespace platform::system
