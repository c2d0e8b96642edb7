#pragma once
// Change notification on one folder (no subfolders): names created, deleted
// or moved, contents modified or closed after writing, attributes changed.
// Changes that happen between two waits are kept, so the next wait reports
// them at once. When the folder itself is removed or renamed away, it is made
// again and watched anew, so files dropped into it later are still seen.
#include <chrono>
#include <string>

namespace platform::system {

class TFolderWatch {
public:
    // Throws core::OsError when the folder cannot be watched.
    explicit TFolderWatch(const std::string& folder);
    ~TFolderWatch();
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    // True when a change was recorded since the last wait that reported one,
    // waiting at most timeout for it. A signal that interrupts the wait, a
    // time-out or a failure count as no change. Throws core::OsError when a
    // folder that went away cannot be watched again.
    bool Wait(std::chrono::milliseconds timeout);

private:
    // Reads the recorded events; true when the watched folder went away.
    bool Drain();
    void AddWatch();
    std::string folder_;
    int fd_ = -1;
    int watch_ = -1;
};

} // namespace platform::system
