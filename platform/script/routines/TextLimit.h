#pragma once
// The longest text a script may build: a routine that would build a longer
// one raises EOutOfMemory before it takes the memory.
#include "platform/script/ScriptError.h"

#include <cstddef>

namespace platform::script {

constexpr std::size_t MaxScriptText = 64u * 1024u * 1024u;

inline void CheckTextSize(std::size_t size) {
    if (size > MaxScriptText)
        throw TScriptFailure("Out of memory", "EOutOfMemory");
}

} // namespace platform::script
