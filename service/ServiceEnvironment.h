#pragma once
// What the service takes from the world around it: its program folder, the
// clock of its log and the way it pauses. The program uses the real ones;
// tests hand in their own so that they need not wait out the start pauses.
#include <chrono>
#include <functional>
#include <string>

namespace service {

struct TServiceEnvironment {
    // Holds "Stampora.cfg", "Spool", "MSpool", "OldSpool", "Bin", "Modelli";
    // an absolute path with its trailing "/".
    std::string ProgramFolder;
    std::function<void(std::chrono::milliseconds)> Sleep;
    std::function<std::chrono::system_clock::time_point()> Now;

    // The real clock and sleep for the given folder.
    static TServiceEnvironment Real(const std::string& programFolder);
};

} // namespace service
