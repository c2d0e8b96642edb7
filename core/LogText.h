#pragma once
// Text for the day log, which is UTF-8. The system's messages are
// Windows-1252, but a name from disk may hold characters Windows-1252 has not,
// or bytes that are not UTF-8 at all; the log still has to name the file an
// administrator must find. Such a name travels inside a message as a marked
// span of its own UTF-8, which only the log line unwraps.
#include <string>
#include <string_view>

namespace core {

// A name on disk for a message: its Windows-1252 form when it comes inside
// unchanged and holds no backslash and no C1 control; otherwise, between the
// marks of a span, its bytes where they are valid UTF-8, every other byte and
// every control character (C1 ones, U+0080 to U+009F, as their two bytes) as
// \xNN, and a backslash as \\.
std::string ShownDiskName(std::string_view diskName);

// A message as the UTF-8 text of a log line: Windows-1252 text converted,
// its control characters (codes below 32, 127 and the five codes
// Windows-1252 leaves undefined, C1 controls in UTF-8) written as \xNN so that
// text from outside cannot break or forge a line, and the spans of
// ShownDiskName as the UTF-8 they hold. A mark that does not frame a
// well-formed span is an ordinary control character.
std::string LogLineText(std::string_view message);

} // namespace core
