/*
 * Reads the program's arguments into a TCommandLine. It throws core::ConvertError on the first
 * argument it does not take and when the two opposing switches are both given.
 */
#include "platform/system/CommandLine.h"

#include "core/Exception.h"
#include "core/Text.h"

namespace platform::system {
namespace {

std::string SwitchName(const std::string& argument) {
    // Only one leading character is removed, so "--install" becomes "-install" and is refused.
    if (!argument.empty() && (argument.front() == '/' || argument.front() == '-'))
        return argument.substr(1);
    return argument;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--folder") {
            // The next argument is taken even when it looks like a switch: "--folder -SILENT"
            // names the folder "-SILENT".
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw core::ConvertError("--folder needs a folder");
            line.Folder = arguments[++i];
            continue;
        }
        if (argument.rfind("--folder=", 0) == 0) {
            // 9 is the length of "--folder=".
            line.Folder = argument.substr(9);
            if (line.Folder.empty())
                throw core::ConvertError("--folder needs a folder");
            continue;
        }
        const std::string name = SwitchName(argument);
        if (core::SameText(name, "INSTALL"))
            line.Install = true;
        else if (core::SameText(name, "UNINSTALL"))
            line.Uninstall = true;
        else if (core::SameText(name, "SILENT"))
            line.Silent = true;
        else
            throw core::ConvertError("unknown argument: " + argument);
    }
    // Repeating a switch is harmless; only this combination is refused.
    if (line.Install && line.Uninstall)
        throw core::ConvertError("INSTALL and UNINSTALL exclude each other");
    return line;
}

} // namespace platform::system
