#pragma once
// The program: with INSTALL or UNINSTALL it installs or removes the systemd
// unit of the service; otherwise it runs the service in the foreground until
// SIGTERM or SIGINT stops it.
#include "service/ServiceEnvironment.h"

#include <string>
#include <vector>

namespace service {

// arguments without the program name. The environment's clock and sleep are
// used as given; its folder is filled from "--folder" or the executable's
// folder. Returns the process exit code.
int ServiceMain(const std::vector<std::string>& arguments, TServiceEnvironment environment);

} // namespace service
