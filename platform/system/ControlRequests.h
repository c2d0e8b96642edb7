#pragma once
// Where control requests for the service come from. On Linux the one request
// is the stop request: SIGTERM or SIGINT. A request is only recorded when it
// arrives; the service serves it at the points where it asks for pending
// requests.
#include <atomic>
#include <csignal>

namespace platform::system {

class TControlRequests {
public:
    virtual ~TControlRequests() = default;
    // True once for every stop request received since the last call.
    virtual bool TakeStopRequest() = 0;
};

// SIGTERM and SIGINT are stop requests while an instance lives. They do not
// restart an interrupted wait, so a waiting service sees them at once.
class TSignalRequests : public TControlRequests {
public:
    TSignalRequests();
    ~TSignalRequests() override;
    TSignalRequests(const TSignalRequests&) = delete;
    TSignalRequests& operator=(const TSignalRequests&) = delete;
    bool TakeStopRequest() override;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

// Requests made from code, from any thread (tests, embedding).
class TManualRequests : public TControlRequests {
public:
    void RequestStop() { stop_.store(true); }
    bool TakeStopRequest() override { return stop_.exchange(false); }

private:
    std::atomic<bool> stop_{false};
};

} // namespace platform::system
