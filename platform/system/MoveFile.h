#pragma once
// Moving a file into a folder without ever overwriting: the file keeps its
// name when that is free, else it becomes name_1.ext, name_2.ext ... (a name
// without extension becomes name_1). Within one file system the move is one
// rename that refuses an existing target; across file systems the file is
// copied under a temporary name in the target folder, put in place the same
// way and then removed from its old folder.
#include <string>

namespace platform::system {

// Returns the path the file now has. Throws core::OsError whose message is
// the operating system's text for the failure; the file then stays where it
// was.
std::string MoveToFreeName(const std::string& source, const std::string& folder);

// The candidate name for attempt n (0: the name itself). The stem is
// shortened, at a character boundary, so that the name with its "_n" never
// passes 255 bytes.
std::string FreeNameCandidate(const std::string& fileName, int n);

// The cross-file-system path of MoveToFreeName for one target name: copies,
// places without overwriting and removes the source. Returns false (and
// leaves nothing behind) when target exists; throws core::OsError on failure.
bool CopyThenRemove(const std::string& source, const std::string& target);

} // namespace platform::system
