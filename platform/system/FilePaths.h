#pragma once
// File-name text: the parts of a path, as the class library splits them.
// Paths are native byte strings (UTF-8 names on disk); "/" separates.
#include <string>
#include <string_view>

namespace platform::system {

// The folder part with its trailing "/" ("" for a bare name).
std::string ExtractFilePath(std::string_view path);
// The name without its folder.
std::string ExtractFileName(std::string_view path);
// The extension with its dot, from the last "." of the name; "" when none.
std::string ExtractFileExt(std::string_view path);
// The name without folder and extension.
std::string ExtractFileStem(std::string_view path);
// Appends "/" unless the text already ends with one (or is empty).
std::string IncludeTrailingSeparator(std::string_view folder);

} // namespace platform::system
