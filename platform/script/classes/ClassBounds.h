#pragma once
// How large the class library's containers may grow inside one script run:
// a stream, a list or a string list a script fills beyond these raises a
// failure the script can catch, long before the service runs out of memory.
#include "platform/script/ScriptArray.h"

#include <cstddef>
#include <cstdint>

namespace platform::script {

// Bytes of one memory or string stream, and of a file a stream or list loads.
constexpr std::size_t MaxStreamBytes = 64u * 1024u * 1024u;
// Bytes one file stream may reach.
constexpr std::int64_t MaxFileStreamBytes = std::int64_t{1} << 30;
// Items of one list or string list: as many as one array may hold.
constexpr std::size_t MaxListItems = MaxArrayItems;

} // namespace platform::script
