#pragma once
// Installing the service as a systemd unit: INSTALL writes
// "<name>.service" (the display name as description, the executable's
// absolute path as ExecStart, the program folder as working folder, started
// with the system as root with the kernel and privilege hardening that leaves
// every folder writable) and enables it without starting it; UNINSTALL
// disables it and removes the unit.
#include <string>
#include <vector>

namespace platform::system {

struct TServiceUnit {
    std::string Name;                   // the service name, also the unit's name
    std::string DisplayName;            // the unit's description
    std::string Executable;             // absolute path
    std::vector<std::string> Arguments; // after the executable on ExecStart
    std::string WorkingDirectory;       // absolute path; relative names resolve here
};

class TServiceInstaller {
public:
    std::string UnitFolder = "/etc/systemd/system/";
    std::string Systemctl = "systemctl";

    // Both throw core::OsError with the reason; nothing is left half done.
    void Install(const TServiceUnit& unit) const;
    void Uninstall(const std::string& name) const;

    // The unit file's text. Throws core::ConvertError when the path cannot
    // be written into a unit (a line break in it).
    static std::string UnitText(const TServiceUnit& unit);
    std::string UnitPath(const std::string& name) const;
};

// The framework's handling of the switches: installs or uninstalls, reports
// success on standard output unless silent and failure on standard error.
// Returns the process exit code.
int RegisterService(const TServiceInstaller& installer, const TServiceUnit& unit, bool install, bool silent);

} // namespace platform::system
