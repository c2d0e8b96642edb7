// The service program with start pauses of a millisecond, for tests that run
// it as a process (stop by signal, exit codes).
#include "service/ServiceMain.h"

#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    auto environment = service::TServiceEnvironment::Real(std::string());
    environment.Sleep = [](std::chrono::milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    return service::ServiceMain(std::vector<std::string>(argv + 1, argv + argc), environment);
}
