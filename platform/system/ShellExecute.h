#pragma once
// Starting a program the way the Windows shell's ShellExecute does for a
// script, without any shell: the parameter text is split into arguments as a
// Windows command line is (blanks separate, double quotes group), nothing is
// expanded, and the program starts in the given directory with posix_spawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// ShellExecute's answers: above 32 when the program started, else one of these.
enum TShellResult : std::uint32_t {
    ShellOutOfResources = 0,
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellOutOfMemory = 8,
    ShellBadFormat = 11,
    ShellNoAssociation = 31,
    ShellStarted = 42
};

// Starts file with parameters in directory (the current one when empty).
// Operation "open" or empty runs the program; other verbs and files that are
// not programs have no handler here (ShellNoAssociation). handle and showCmd
// have no meaning without a desktop and are ignored. The program runs on its
// own; its end is collected in the background.
std::uint32_t ShellExecute(std::intptr_t handle, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int showCmd);

// Splits a Windows command line into arguments: blanks and tabs separate,
// double quotes group (a doubled quote inside quotes is one quote), 2n
// backslashes before a quote give n backslashes, 2n+1 give n and a quote.
std::vector<std::string> SplitCommandLine(std::string_view parameters);

} // namespace platform::system
