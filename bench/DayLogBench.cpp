// Writing the day log with the default limit of 1,000 bytes a file: a busy
// day makes hundreds of files, and a line must not cost a look at each.
#include "platform/system/ControlRequests.h"
#include "service/UServizioImpaginex.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void DayLogLines(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    const std::string folder = std::string(::mkdtemp(pattern.data())) + "/";
    platform::system::TManualRequests requests;
    service::TServiceEnvironment environment = service::TServiceEnvironment::Real(folder);
    service::TOrvexImpaginex service(environment, requests);
    service.Log = true;
    service.MaxLog = 1;
    const std::string line = "Inizio conversione: " + folder + "Spool/fattura-000123.txt";
    // The day so far: as many full files as the argument says.
    for (std::int64_t i = 0; i < state.range(0) * 12; ++i)
        service.WriteLog(0, line);
    for (auto _ : state)
        service.WriteLog(0, line);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(DayLogLines)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
