/*
 * Runs a service's events in the calling thread and reports any event's exception to its Errors
 * stream. RunService runs start, then execute; without an execute event it serves control requests
 * until the service is terminated. ProcessRequests turns a taken stop request into the stop event
 * and then Terminate.
 */
#include "platform/system/Service.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

namespace platform::system {
namespace {

void ReportFailure(const TService& service, const char* event, const std::exception& error) {
    *service.Errors << "Service failed on " << event << ": " << error.what() << std::endl;
}

} // namespace

TService::TService(std::string name, std::string displayName, TControlRequests& requests)
    : Errors(&std::cerr), name_(std::move(name)), displayName_(std::move(displayName)), requests_(requests) {}

void TService::ProcessRequests(bool waitForMessage) {
    bool pending = requests_.TakeStopRequest();
    // Polls every 100 ms while waiting; without waitForMessage one check answers at once.
    while (waitForMessage && !pending) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pending = requests_.TakeStopRequest();
    }
    if (!pending)
        return;
    // The stop event may clear stopped to refuse; an exception counts as a refusal and leaves the
    // service running.
    bool stopped = true;
    try {
        if (OnStop)
            OnStop(*this, stopped);
    } catch (const std::exception& error) {
        ReportFailure(*this, "stop", error);
        stopped = false;
    }
    if (stopped)
        Terminate();
}

int RunService(TService& service) {
    bool started = true;
    try {
        if (service.OnStart)
            service.OnStart(service, started);
    } catch (const std::exception& error) {
        ReportFailure(service, "start", error);
        return 1;
    }
    // A start event that clears started fails with no report.
    if (!started)
        return 1;
    try {
        if (service.OnExecute) {
            service.OnExecute(service);
        } else {
            while (!service.Terminated())
                service.ProcessRequests(true);
        }
    } catch (const std::exception& error) {
        ReportFailure(service, "execute", error);
        return 1;
    }
    return 0;
}

} // namespace platform::system
