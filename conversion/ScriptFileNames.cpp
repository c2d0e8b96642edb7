/*
 * Maps a script's Windows file name exactly as the engine maps the names of its own outputs.
 */
#include "conversion/ScriptFileNames.h"

#include "conversion/UDmMotore.h"

namespace conversion {

std::string MapScriptFileName(const TDMMotore& engine, const std::string& windowsName) {
    return engine.MapOutputPath(windowsName);
}

} // namespace conversion
