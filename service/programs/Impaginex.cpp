// The service program: runs the service in the foreground (as systemd runs
// it), or installs and uninstalls its unit.
#include "platform/printer/CupsBackEnd.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileSystem.h"
#include "service/ServiceMain.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::printer::Printer().SetBackEnd(platform::printer::NewCupsBackEnd());
    return service::ServiceMain(arguments, service::TServiceEnvironment::Real(std::string()));
}
