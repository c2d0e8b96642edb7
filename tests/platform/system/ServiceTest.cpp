/*
 * Checks the control-request side of the service loop. TSignalRequests turns SIGTERM and SIGINT
 * into a stop request that TakeStopRequest reports once. TService::ProcessRequests hands a pending
 * request to OnStop and terminates only when OnStop sets stopped. RunService returns 1 when
 * OnStart refuses or OnExecute throws, writing the exception's message to Errors, and returns 0
 * otherwise.
 */
#include "platform/system/Service.h"
#include "core/Exception.h"
#include "platform/system/ControlRequests.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using platform::system::TManualRequests;
using platform::system::TService;

TEST(ControlRequests, SigtermAndSigintAreStopRequests) {
    platform::system::TSignalRequests requests;
    EXPECT_FALSE(requests.TakeStopRequest());
    std::raise(SIGTERM);
    EXPECT_TRUE(requests.TakeStopRequest());
    // Taking the request clears it.
    EXPECT_FALSE(requests.TakeStopRequest());
    std::raise(SIGINT);
    EXPECT_TRUE(requests.TakeStopRequest());
}

TEST(Service, StopRequestIsServedOnlyWhenAsked) {
    TManualRequests requests;
    TService service("Name", "Display", requests);
    int stops = 0;
    bool agree = false;
    service.OnStop = [&](TService&, bool& stopped) {
        ++stops;
        stopped = agree;
    };
    requests.RequestStop();
    // A request waits until ProcessRequests is called.
    EXPECT_EQ(stops, 0);
    service.ProcessRequests(false);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(service.Terminated()); // the stop event refused
    service.ProcessRequests(false);
    // A refused request is used up; it is not kept for the next call.
    EXPECT_EQ(stops, 1); // nothing pending
    agree = true;
    requests.RequestStop();
    service.ProcessRequests(false);
    EXPECT_TRUE(service.Terminated());
}

TEST(Service, FailuresOfTheEventsAreReportedAndGiveNonZero) {
    TManualRequests requests;
    std::ostringstream errors;
    TService service("Name", "Display", requests);
    service.Errors = &errors;
    service.OnExecute = [](TService&) { throw core::OsError("No such file or directory"); };
    EXPECT_EQ(platform::system::RunService(service), 1);
    EXPECT_EQ(errors.str(), "Service failed on execute: No such file or directory\n");

    errors.str("");
    service.OnStart = [](TService&, bool& started) { started = false; };
    EXPECT_EQ(platform::system::RunService(service), 1);

    // With no OnStart handler, the start counts as agreed.
    service.OnStart = nullptr;
    bool executed = false;
    service.OnExecute = [&](TService&) { executed = true; };
    EXPECT_EQ(platform::system::RunService(service), 0);
    EXPECT_TRUE(executed);
    // Neither the refused start nor this run has written to Errors since it was cleared.
    EXPECT_EQ(errors.str(), "");
}

} // namespace
