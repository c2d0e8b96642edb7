#pragma once
// Small questions and orders to the file system that the service asks.
#include <cstdint>
#include <string>

namespace platform::system {

// The absolute path of the running executable.
std::string ExecutablePath();
// The folder of the running executable, with its trailing "/".
std::string ExecutableFolder();

// The folder as an absolute path with its trailing "/" (relative paths are
// taken from the current folder).
std::string AbsoluteFolder(const std::string& folder);

// True when path names a regular file (a symbolic link is followed).
bool FileExists(const std::string& path);

// The size of a file as the directory listing reports it; -1 when it has none.
std::int64_t FileSizeOf(const std::string& path);

// Creates one folder; no error when it exists or cannot be made.
void CreateDir(const std::string& folder);

// The operating system's text for an error number.
std::string SystemErrorText(int error);

} // namespace platform::system
