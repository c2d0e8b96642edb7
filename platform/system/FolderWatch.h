#pragma once
// Change notification on one folder (no subfolders): names created, deleted
// or moved, contents modified or closed after writing, attributes changed.
// Changes that happen between two waits are kept, so the next wait reports
// them at once.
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
    // time-out or a failure count as no change.
    bool Wait(std::chrono::milliseconds timeout);

private:
    void Drain();
    int fd_ = -1;
};

} // namespace platform::system
