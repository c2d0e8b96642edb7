#pragma once
// The failure of a routine that has no meaning in the service (raw memory,
// packages, the Windows API): the routine resolves, and a call raises this
// naming it.
#include "platform/script/ScriptError.h"

#include <string>

namespace platform::script {

[[noreturn]] inline void RaiseUnavailable(const std::string& routine, const std::string& why) {
    throw TScriptFailure(routine + " is not available to scripts: " + why, "EScriptError");
}

} // namespace platform::script
