#pragma once
// The bounds that keep a runaway script from exhausting the service: how many
// array items the arrays of one run hold together and how long a text may
// grow. Every routine that builds arrays or texts checks against these.
#include "platform/script/ScriptError.h"

#include <cstddef>
#include <cstdint>

namespace platform::script {

// The most items the arrays of one run may hold at one time, the items of
// nested arrays counted (ScriptArray.h keeps the count); one array alone
// never holds more either.
constexpr std::size_t MaxArrayItems = 1024u * 1024u;

// The longest text a script may build, in characters.
constexpr std::size_t MaxTextLength = 64u * 1024u * 1024u;

// The class library's failure when memory runs out: EOutOfMemory "Out of memory".
[[noreturn]] inline void ThrowOutOfMemory() {
    throw TScriptFailure("Out of memory", "EOutOfMemory");
}

// Raises EOutOfMemory when a text of length characters would pass the bound.
inline void CheckTextLength(std::uint64_t length) {
    if (length > MaxTextLength)
        ThrowOutOfMemory();
}

// The same for a text of count pieces of size characters each, without the
// product wrapping around.
inline void CheckTextLength(std::uint64_t count, std::uint64_t size) {
    if (size != 0 && count > MaxTextLength / size)
        ThrowOutOfMemory();
}

} // namespace platform::script
