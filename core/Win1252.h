#pragma once
// Inside the system all text is 8-bit Windows-1252 held in std::string.
// These convert at the edges: XML, names on disk, the log, font rendering.
#include <string>
#include <string_view>

namespace core {

// Windows-1252 bytes to UTF-8. The five undefined codes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
std::string Win1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. A character the code page cannot hold becomes '?';
// a malformed sequence becomes '?' for each byte it spans.
std::string Utf8ToWin1252(std::string_view text);

// The Unicode code point of one Windows-1252 byte.
char32_t Win1252ToUnicode(unsigned char c);

} // namespace core
