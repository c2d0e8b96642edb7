#pragma once
// The private CUPS scheduler of the printing tests (.ci/test-printer, which
// make test starts): its folder, and the process's printer connected to it.
#include "platform/printer/CupsBackEnd.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <cstdlib>
#include <cups/cups.h>
#include <string>
#include <sys/stat.h>

namespace testsupport {

inline std::string TestSchedulerRoot() {
    const char* root = std::getenv("IMPAGINEX_TEST_CUPS");
    return root && *root ? root : IMPAGINEX_TEST_CUPS_DEFAULT;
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

// The id of the newest job on the test queue, of any title or of this one
// (other tests print to the same queue at the same time); 0 for none.
inline int NewestTestJob(const std::string& title = {}) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Impaginex-Test", 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        if (title.empty() || (jobs[i].title != nullptr && title == jobs[i].title))
            newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

inline void DisconnectTestScheduler() {
    platform::printer::Printer().SetBackEnd(nullptr);
    cupsSetServer(nullptr);
}

} // namespace testsupport
