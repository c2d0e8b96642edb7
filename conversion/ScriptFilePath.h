#pragma once
// The native path of a file name a script gives in Windows form: through the
// service's drive table; a name without drive is taken from the program
// folder. Raises platform::system::TPathRefused as the drive table does.
#include <cstddef>
#include <string>
#include <string_view>

namespace conversion {

std::string MapScriptFileName(std::string_view windowsName);

// The bytes of a file a script reads (a native path); raises core::Exception
// "Cannot open file "name"" when it cannot be read, and refuses a file
// longer than limit. shownName is the name the script gave.
std::string ReadScriptFile(const std::string& nativePath, const std::string& shownName, std::size_t limit);

} // namespace conversion
