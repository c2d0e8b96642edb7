/*
 * Starts programs the way Windows ShellExecute does, and only programs. ShellExecute checks the
 * verb, file and directory; ResolveProgram finds an executable regular file and maps failures to
 * Windows-style codes through FromErrno; SplitCommandLine turns the parameter text into argv. The
 * child gets standard input from /dev/null, has descriptors 3 and up closed and runs in the given
 * directory. A detached thread reaps it, so the call returns at once.
 */
#include "platform/system/ShellExecute.h"

#include "core/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::system {
namespace {

// Any errno without its own case falls back to ShellOutOfResources, which is 0.
std::uint32_t FromErrno(int error) {
    switch (error) {
    case ENOENT:
        return ShellFileNotFound;
    case ENOTDIR:
        return ShellPathNotFound;
    case EACCES:
    case EPERM:
        return ShellAccessDenied;
    case ENOMEM:
        return ShellOutOfMemory;
    case ENOEXEC:
        return ShellBadFormat;
    default:
        return ShellOutOfResources;
    }
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The program's path: as given when it names a folder, else found on PATH.
// Answers 0 with the path, or the ShellExecute error.
std::uint32_t ResolveProgram(const std::string& file, const std::string& directory, std::string& path) {
    // A name holding a slash is a path, and relative ones are joined to directory: bin/tool with
    // /opt gives /opt/bin/tool.
    if (file.find('/') != std::string::npos) {
        path = file[0] == '/' || directory.empty() ? file : directory + "/" + file;
    } else {
        const char* search = std::getenv("PATH");
        std::string paths = search ? search : "/usr/local/bin:/usr/bin:/bin";
        std::size_t start = 0;
        path.clear();
        // The <= lets an empty last entry be tried. With "/usr/bin:", the loop tries /usr/bin,
        // then "" at start 9, which equals the size, and an empty entry means the current folder.
        while (start <= paths.size()) {
            std::size_t end = paths.find(':', start);
            if (end == std::string::npos)
                end = paths.size();
            std::string folder = paths.substr(start, end - start);
            std::string candidate = (folder.empty() ? "." : folder) + "/" + file;
            // A folder with an execute bit is skipped, so the search moves on to the next entry.
            if (::access(candidate.c_str(), X_OK) == 0 && !IsDirectory(candidate)) {
                path = candidate;
                break;
            }
            start = end + 1;
        }
        if (path.empty())
            return ShellFileNotFound;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return FromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return ShellNoAssociation;
    if (::access(path.c_str(), X_OK) != 0)
        return errno == EACCES && (info.st_mode & 0111) == 0 ? ShellNoAssociation : FromErrno(errno);
    return 0;
}

// Owns the spawn file actions so they are destroyed on every return path.
struct TSpawnActions {
    posix_spawn_file_actions_t actions;
    TSpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> args;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        if (i >= text.size())
            return args;
        std::string arg;
        bool quoted = false;
        while (i < text.size()) {
            char c = text[i];
            // Blanks end an argument only outside quotes, so "a b" c gives the two arguments a b
            // and c.
            if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
                break;
            if (c == '\\') {
                std::size_t count = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++count;
                    ++i;
                }
                // Three backslashes before a quote give one backslash and a literal quote (3/2 =
                // 1, odd). Two give one backslash, and the quote then toggles quoting.
                if (i < text.size() && text[i] == '"') {
                    arg.append(count / 2, '\\');
                    if (count % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(count, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                // Quotes toggle the mode and are dropped, so "" alone yields an empty argument.
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        args.push_back(std::move(arg));
    }
}

std::uint32_t ShellExecute(std::intptr_t, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int) {
    if (!operation.empty() && !core::SameText(operation, "open"))
        return ShellNoAssociation;
    if (file.empty())
        return ShellFileNotFound;
    if (!directory.empty() && !IsDirectory(directory))
        return ShellPathNotFound;
    std::string path;
    if (std::uint32_t failure = ResolveProgram(file, directory, path))
        return failure;

    std::vector<std::string> args = SplitCommandLine(parameters);
    // argv[0] is the resolved path; the argv pointers point into args, which must outlive the
    // spawn.
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    TSpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&spawn.actions, directory.c_str());
    // A relative program path was resolved against the directory already.
    std::string absolute = path;
    // The chdir action runs in the child before exec, so a relative path would be looked up from
    // the new folder. Prefixing the caller's current folder keeps the earlier resolution valid.
    if (absolute[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        if (cwd) {
            absolute = std::string(cwd) + "/" + absolute;
            std::free(cwd);
        }
    }
    pid_t pid = 0;
    int error = posix_spawn(&pid, absolute.c_str(), &spawn.actions, nullptr, argv.data(), environ);
    if (error != 0)
        return FromErrno(error);
    // The program runs on its own; collect its end so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // Retries only when a signal interrupts the wait; the status is discarded.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return ShellStarted;
}

} // namespace platform::system
