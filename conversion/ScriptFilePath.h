#pragma once
// The native path of a file name a script gives in Windows form: through the
// service's drive table; a name without drive is taken from the program
// folder. Raises platform::system::TPathRefused as the drive table does.
#include <string>
#include <string_view>

namespace conversion {

std::string MapScriptFileName(std::string_view windowsName);

} // namespace conversion
