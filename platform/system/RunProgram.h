#pragma once
// Starting another program without a shell: the program is looked up on
// PATH when its name holds no "/", gets exactly the arguments given and
// inherits standard input, output and error.
#include <string>
#include <vector>

namespace platform::system {

// Waits for the program and returns its exit code (128 + the signal number
// when a signal ended it). Throws core::OsError when it cannot be started.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace platform::system
