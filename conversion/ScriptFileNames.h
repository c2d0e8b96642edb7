#pragma once
// Where the file names a template script gives lead on this machine.
#include <string>

namespace conversion {

class TDMMotore;

// The path of a script's file name (Windows form) through the drive table,
// as the engine maps the names of its outputs; raises
// platform::system::TPathRefused for a name outside it.
std::string MapScriptFileName(const TDMMotore& engine, const std::string& windowsName);

} // namespace conversion
