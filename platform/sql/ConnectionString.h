#pragma once
// ODBC connection strings built from keyword and value pairs. A value that
// holds a semicolon or a brace is braced, so it cannot start a keyword of its
// own.
#include <string>
#include <utility>
#include <vector>

namespace platform::sql {

using TConnectionAttributes = std::vector<std::pair<std::string, std::string>>;

// KEY={value};... ; raises SqlError for a keyword holding = ; { } or blanks
// at its ends, or any control character.
std::string BuildConnectionString(const TConnectionAttributes& attributes);

} // namespace platform::sql
