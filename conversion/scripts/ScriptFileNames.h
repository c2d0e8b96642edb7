#pragma once
// Where the file names a template script gives lead on this machine, and how
// a script reads the files it names.
#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

class TDMMotore;

// The path of a script's file name (Windows form) through the drive table,
// as the engine maps the names of its outputs; raises
// platform::system::TPathRefused for a name outside it.
std::string MapScriptFileName(const TDMMotore& engine, const std::string& windowsName);

// The same outside a conversion (the SQL objects of a script): through the
// process's drive table and program folder.
std::string MapScriptFileName(std::string_view windowsName);

// The bytes of a file a script reads (a native path); raises core::Exception
// "Cannot open file "name"" when it cannot be read, and refuses a file
// longer than limit. shownName is the name the script gave.
std::string ReadScriptFile(const std::string& nativePath, const std::string& shownName, std::uint64_t limit);

} // namespace conversion
