#pragma once
// The service framework: a service object with its events, run in the
// foreground as systemd runs it. Control requests are served only where the
// service asks for them (ProcessRequests); a stop request runs the stop event
// and, when that agrees, marks the service terminated.
#include "core/Object.h"
#include "platform/system/ControlRequests.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace platform::system {

class TService : public core::TObject {
public:
    TService(std::string name, std::string displayName, TControlRequests& requests);

    const std::string& Name() const { return name_; }
    const std::string& DisplayName() const { return displayName_; }
    bool AllowPause = true;

    std::function<void(TService& sender, bool& started)> OnStart;
    std::function<void(TService& sender)> OnExecute;
    std::function<void(TService& sender, bool& stopped)> OnStop;

    // Serves the pending control requests; with waitForMessage it first waits
    // for one.
    void ProcessRequests(bool waitForMessage);
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }

    // Where failures of the events are reported (standard error by default;
    // the journal keeps it).
    std::ostream* Errors;

private:
    std::string name_;
    std::string displayName_;
    TControlRequests& requests_;
    bool terminated_ = false;
};

// Runs the start event, then the execute event, in the calling thread. A
// failure of either is reported as "Service failed on <event>: <message>"
// and gives a non-zero result; a service that ran to its end gives 0.
int RunService(TService& service);

} // namespace platform::system
