#pragma once
// The private CUPS scheduler of the printing tests (.ci/test-printer, which
// make test starts): its folder, and the process's printer connected to it.
#include "platform/printer/CupsBackEnd.h"
#include "platform/printer/Printer.h"

#include <cstdlib>
#include <cups/cups.h>
#include <string>
#include <sys/stat.h>

namespace testsupport {

inline std::string TestSchedulerRoot() {
    const char* root = std::getenv("IMPAGINEX_TEST_CUPS");
    return root != nullptr ? root : "/tmp/impaginex-test-cups";
}

// Connects the process's printer to the test scheduler; the reason to skip
// when it is not running, else empty text.
inline std::string ConnectTestScheduler() {
    const std::string socket = TestSchedulerRoot() + "/cups.sock";
    struct stat st {};
    if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return "no test scheduler at " + socket;
    cupsSetServer(socket.c_str());
    platform::printer::Printer().SetBackEnd(platform::printer::NewCupsBackEnd());
    if (platform::printer::Printer().Printers().empty())
        return "the test scheduler does not answer";
    return {};
}

inline void DisconnectTestScheduler() {
    platform::printer::Printer().SetBackEnd(nullptr);
    cupsSetServer(nullptr);
}

} // namespace testsupport
