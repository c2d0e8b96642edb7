/*
 * Builds the environment the real program uses: the folder with its trailing separator, a sleep
 * that blocks the calling thread, and the system clock.
 */
#include "service/ServiceEnvironment.h"

#include "platform/system/FilePaths.h"

#include <thread>

namespace service {

TServiceEnvironment TServiceEnvironment::Real(const std::string& programFolder) {
    TServiceEnvironment environment;
    environment.ProgramFolder = platform::system::IncludeTrailingSeparator(programFolder);
    environment.Sleep = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    environment.Now = [] { return std::chrono::system_clock::now(); };
    return environment;
}

} // namespace service
