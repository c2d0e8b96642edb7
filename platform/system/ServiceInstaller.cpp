/*
 * Writes a systemd unit for a service and registers or removes it through systemctl. UnitText
 * builds the text from the unit's fields, escaping each value for unit syntax. Install refuses an
 * existing unit path, writes the file atomically and enables it, deleting the file again when
 * enabling fails. Uninstall disables, deletes and then asks systemd to reload. RegisterService
 * wraps either call and turns the outcome into a process exit code.
 */
#include "platform/system/ServiceInstaller.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"
#include "platform/system/RunProgram.h"

#include <cerrno>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

// One argument of a unit's command line: quoted, with the characters that
// systemd would expand or unquote escaped.
std::string QuoteExecArgument(const std::string& value) {
    // Every argument is double-quoted: a backslash or a quote gets a backslash, and % and $ are
    // doubled so systemd expands neither specifiers nor variables. For example, a"b%$ becomes
    // "a\"b%%$$".
    std::string out = "\"";
    for (const char c : value) {
        if (c == '\n' || c == '\r')
            throw core::ConvertError("a line break cannot stand in a unit file: " + value);
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out + "\"";
}

void RunSystemctl(const TServiceInstaller& installer, const std::vector<std::string>& arguments) {
    const int code = RunProgram(installer.Systemctl, arguments);
    // Any non-zero exit, including 128 plus a signal, becomes an OsError that names the whole
    // command line.
    if (code != 0) {
        std::string command = installer.Systemctl;
        for (const std::string& argument : arguments)
            command += " " + argument;
        throw core::OsError(command + " failed with exit code " + std::to_string(code));
    }
}

// A path as a unit setting's whole value: specifiers escaped, no quoting.
std::string UnitPathValue(const std::string& value) {
    std::string out;
    for (const char c : value) {
        if (c == '\n' || c == '\r')
            throw core::ConvertError("a line break cannot stand in a unit file: " + value);
        // Doubling % keeps systemd from reading it as a specifier, so /srv/50% becomes /srv/50%%.
        if (c == '%')
            out += '%';
        out += c;
    }
    return out;
}

} // namespace

std::string TServiceInstaller::UnitText(const TServiceUnit& unit) {
    std::string exec = QuoteExecArgument(unit.Executable);
    for (const std::string& argument : unit.Arguments)
        exec += " " + QuoteExecArgument(argument);
    std::string description = unit.DisplayName;
    // Line breaks in the description become spaces instead of failing, since a new line would end
    // the setting.
    for (char& c : description)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::string text = "[Unit]\n"
                       "Description=" +
                       description +
                       "\n"
                       "\n"
                       "[Service]\n"
                       "Type=simple\n"
                       "ExecStart=" +
                       exec + "\n";
    if (!unit.WorkingDirectory.empty())
        text += "WorkingDirectory=" + UnitPathValue(unit.WorkingDirectory) + "\n";
    // Runs as root (drive-table folders and printers may need it); the
    // hardening below leaves every folder writable.
    return text + "NoNewPrivileges=yes\n"
                  "ProtectKernelTunables=yes\n"
                  "ProtectKernelModules=yes\n"
                  "ProtectControlGroups=yes\n"
                  "RestrictSUIDSGID=yes\n"
                  "LockPersonality=yes\n"
                  "\n"
                  "[Install]\n"
                  "WantedBy=multi-user.target\n";
}

std::string TServiceInstaller::UnitPath(const std::string& name) const {
    return IncludeTrailingSeparator(UnitFolder) + name + ".service";
}

void TServiceInstaller::Install(const TServiceUnit& unit) const {
    const std::string path = UnitPath(unit.Name);
    struct stat st {};
    // lstat rather than stat, so a dangling link at the unit path also counts as existing.
    if (::lstat(path.c_str(), &st) == 0)
        throw core::OsError("The specified service already exists.");
    core::WriteFileAtomically(path, UnitText(unit));
    try {
        RunSystemctl(*this, {"enable", unit.Name + ".service"});
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

void TServiceInstaller::Uninstall(const std::string& name) const {
    const std::string path = UnitPath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        throw core::OsError("The specified service does not exist as an installed service.");
    // --no-reload leaves the reload until after the file is gone, so the daemon-reload below sees
    // the final state.
    RunSystemctl(*this, {"disable", "--no-reload", name + ".service"});
    if (::unlink(path.c_str()) != 0)
        throw core::OsError(path + ": " + SystemErrorText(errno));
    // Tells a running systemd that the unit is gone; without one there is
    // nothing to tell.
    try {
        // Its exit code is ignored and a failure to start systemctl is swallowed, so the uninstall
        // succeeds once the file is removed.
        RunProgram(Systemctl, {"daemon-reload"});
    } catch (const core::Exception&) {
    }
}

int RegisterService(const TServiceInstaller& installer, const TServiceUnit& unit, bool install, bool silent) {
    // Any std::exception from either call is reported on standard error with the display name and
    // gives 1.
    try {
        if (install)
            installer.Install(unit);
        else
            installer.Uninstall(unit.Name);
    } catch (const std::exception& error) {
        std::cerr << "Service \"" << unit.DisplayName << "\" failed to "
                  << (install ? "install" : "uninstall") << " with error: \"" << error.what() << "\""
                  << std::endl;
        return 1;
    }
    if (!silent)
        std::cout << (install ? "Service installed successfully" : "Service uninstalled successfully")
                  << std::endl;
    return 0;
}

} // namespace platform::system
