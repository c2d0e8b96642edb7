// From the stop request to the end of the service, while it watches an empty
// "Spool": the wait in progress ends at once, the request is served, and one
// more half-second wait runs before the watch loop ends. The tests assert
// only that the service stops; this measures how soon.
#include "platform/system/ControlRequests.h"
#include "platform/system/Service.h"
#include "service/UServizioImpaginex.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

// The service's folder watch (an inotify descriptor of this process) is set.
bool WatchSet() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == "anon_inode:inotify")
            return true;
    }
    return false;
}

void StopRequestToEnd(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    const std::string folder = std::string(::mkdtemp(pattern.data())) + "/";
    std::filesystem::create_directory(folder + "Spool");
    for (auto _ : state) {
        state.PauseTiming();
        platform::system::TManualRequests requests;
        service::TServiceEnvironment environment = service::TServiceEnvironment::Real(folder);
        environment.Sleep = [](std::chrono::milliseconds) {}; // no start pauses
        service::TOrvexImpaginex service(environment, requests);
        auto run = std::async(std::launch::async, [&] { return platform::system::RunService(service); });
        while (!WatchSet())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // into its wait
        state.ResumeTiming();
        requests.RequestStop();
        run.get();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StopRequestToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
