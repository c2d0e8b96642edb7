#pragma once
// The one rule for file names that cross between the system's texts and the
// file system: Windows-1252 inside, UTF-8 on disk. Every Windows-1252 name
// has its UTF-8 form; a name on disk comes inside only when it comes back
// unchanged (valid UTF-8 holding characters of Windows-1252 only), so that
// no name is ever silently changed on the way.
#include <optional>
#include <string>
#include <string_view>

namespace platform::system {

// The name on disk (UTF-8) of a Windows-1252 name.
std::string NameToDisk(std::string_view name);
// The Windows-1252 name of a name on disk; none when it cannot be carried
// back and forth unchanged.
std::optional<std::string> NameFromDisk(std::string_view diskName);
// A name on disk for a log line: the name itself when it comes inside, else
// a span the day log writes as the name's UTF-8 (core/LogText.h).
std::string ShownName(std::string_view diskName);

} // namespace platform::system
