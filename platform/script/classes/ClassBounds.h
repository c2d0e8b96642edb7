#pragma once
// How large the class library's containers may grow inside one script run:
// a stream, a list or a string list a script fills beyond these raises a
// failure the script can catch, long before the service runs out of memory.
#include "platform/script/RunBounds.h"

#include <cstddef>
#include <cstdint>

namespace platform::script {

// Bytes of one memory or string stream, of a file a stream or list loads,
// and characters of one string list: as many as one text may hold.
constexpr std::size_t MaxStreamBytes = MaxTextLength;
// Bytes one file stream may reach.
constexpr std::int64_t MaxFileStreamBytes = std::int64_t{1} << 30;
// Items of one list or string list: as many as one array may hold.
constexpr std::size_t MaxListItems = MaxArrayItems;

} // namespace platform::script
