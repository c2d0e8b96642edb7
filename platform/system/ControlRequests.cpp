/*
 * Turns SIGTERM and SIGINT into a flag that the handler sets and TakeStopRequest clears. The
 * handlers that were installed before are kept and put back when the instance ends.
 */
#include "platform/system/ControlRequests.h"

namespace platform::system {
namespace {

// volatile sig_atomic_t is the type a signal handler may write.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}

} // namespace

TSignalRequests::TSignalRequests() {
    // Clears a request left over from an earlier instance.
    stopSignalled = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a wait in progress returns at once
    ::sigaction(SIGTERM, &action, &oldTerm_);
    ::sigaction(SIGINT, &action, &oldInt_);
}

TSignalRequests::~TSignalRequests() {
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGINT, &oldInt_, nullptr);
}

bool TSignalRequests::TakeStopRequest() {
    if (stopSignalled == 0)
        return false;
    stopSignalled = 0;
    return true;
}

} // namespace platform::system
