#pragma once
// The program's command line. The switches INSTALL, UNINSTALL and SILENT are
// found in any letter case, with or without a leading "/" or "-";
// "--folder DIR" (or "--folder=DIR") names the program folder in place of the
// executable's folder.
#include <string>
#include <vector>

namespace platform::system {

struct TCommandLine {
    bool Install = false;
    bool Uninstall = false;
    bool Silent = false;
    std::string Folder; // empty: the executable's folder
};

// Throws core::ConvertError naming the argument it does not understand.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace platform::system
