#pragma once
// Listing a folder the way the spool scan needs it: regular files only
// (folders, symbolic links and other entries are skipped), names matched
// against a mask with "*" and "?" without regard to letter case, sorted
// byte-wise.
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

bool MatchesMask(std::string_view name, std::string_view mask);

// Folder + name for every match; Folder gets a trailing "/" when it lacks one.
// A folder that cannot be read gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view mask);

} // namespace platform::system
