#pragma once
// String lists used as name=value maps (the spool header, the user-to-session
// and user-to-group maps). A line's name part runs up to its first "="; a
// lookup takes the first line whose name part equals the key, letters a to z
// compared without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace core {

using TStringList = std::vector<std::string>;

// The name part of a line; empty text when the line holds no "=".
std::string NameOf(std::string_view line);
// What follows the first "="; empty text when the line holds no "=".
std::string ValueOf(std::string_view line);

// Index of the first line whose name part equals name, or -1. Lines without
// "=" never match.
int IndexOfName(const TStringList& lines, std::string_view name);

// The value of the first matching line; empty text when there is none.
std::string Values(const TStringList& lines, std::string_view name);

} // namespace core
