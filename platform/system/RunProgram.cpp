/*
 * Starts a program, looked up through the search path by posix_spawnp with program also as argv[0]
 * and this process's environment, then waits for it. Answers its exit status, 128 plus the signal
 * number when a signal ended it, else 1; failures to start or to wait raise core::OsError.
 */
#include "platform/system/RunProgram.h"

#include "core/Exception.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform::system {

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        throw core::OsError("cannot start " + program + ": " + SystemErrorText(error));
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw core::OsError("cannot wait for " + program + ": " + SystemErrorText(errno));
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // E.g. a child ended by SIGKILL (9) answers 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

} // namespace platform::system
