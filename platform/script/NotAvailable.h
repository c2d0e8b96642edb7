#pragma once
// Names of the class library that cannot mean anything on this system (raw
// memory, packages, Windows resources) still resolve, so a script that names
// them gets a clear failure instead of "Undeclared identifier".
#include "platform/script/ScriptError.h"

#include <string>
#include <string_view>

namespace platform::script {

// Raises EScriptError "<routine> is not available to scripts on this system: <reason>".
[[noreturn]] inline void ThrowNotAvailable(std::string_view routine, std::string_view reason) {
    throw TScriptFailure(std::string(routine) + " is not available to scripts on this system: " +
                         std::string(reason));
}

} // namespace platform::script
