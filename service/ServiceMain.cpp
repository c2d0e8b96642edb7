/*
 * Parses the command line and settles the program folder. It then either registers or removes the
 * service unit, or runs the service until it stops. A command line or folder that cannot be
 * resolved prints the usage and returns 2; an executable path that cannot be found during install
 * returns 1.
 */
#include "service/ServiceMain.h"

#include "conversion/scripts/ScriptAdapters.h"
#include "platform/system/CommandLine.h"
#include "platform/system/ControlRequests.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ServiceInstaller.h"
#include "service/UServizioImpaginex.h"

#include <exception>
#include <iostream>

namespace service {

int ServiceMain(const std::vector<std::string>& arguments, TServiceEnvironment environment) {
    platform::system::TCommandLine line;
    try {
        line = platform::system::ParseCommandLine(arguments);
        // A given folder is made absolute; otherwise the executable's folder is used. A throw from
        // either counts as a usage error.
        environment.ProgramFolder = line.Folder.empty() ? platform::system::ExecutableFolder()
                                                        : platform::system::AbsoluteFolder(line.Folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n"
                  << "usage: impaginex [--folder DIR] [INSTALL | UNINSTALL] [SILENT]" << std::endl;
        return 2;
    }

    if (line.Install || line.Uninstall) {
        platform::system::TServiceUnit unit;
        unit.Name = "OrvexImpaginex";
        unit.DisplayName = "Impaginex Orvex";
        // Relative names resolve in the program folder, as when run by hand
        // from there.
        unit.WorkingDirectory = environment.ProgramFolder;
        // The unit passes --folder only when one was given, so a unit installed without it uses
        // the executable's folder.
        if (!line.Folder.empty())
            unit.Arguments = {"--folder", environment.ProgramFolder};
        try {
            unit.Executable = platform::system::ExecutablePath();
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
            return 1;
        }
        return platform::system::RegisterService(platform::system::TServiceInstaller{}, unit, line.Install,
                                                 line.Silent);
    }

    // Install and uninstall have already returned, so only the running service registers the
    // script adapters.
    conversion::RegisterScriptAdapters();
    platform::system::TSignalRequests requests;
    // requests is declared before the service, so it is destroyed after it.
    TOrvexImpaginex service(std::move(environment), requests);
    return platform::system::RunService(service);
}

} // namespace service
