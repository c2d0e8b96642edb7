// The service program as a process: stopped by SIGTERM, failing with a
// message on standard error, refusing bad arguments.
#include "support/HangGuard.h"
#include "support/ScratchFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// posix_spawn is handed the test's own environment, so the helper sees the same variables as the
// test.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using testsupport::kHangGuard;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

// Starts FastServiceHelper as a child process with standard error sent to a file the test reads
// and standard output thrown away; a child that was never reaped by Wait is killed and reaped when
// the object goes out of scope.
class Program {
public:
    Program(std::vector<std::string> args, const std::string& errorFile) {
        const std::string program = IMPAGINEX_BIN_DIR "/FastServiceHelper";
        args.insert(args.begin(), program);
        // The pointers point into args, which lives until the constructor returns, so they stay
        // valid through the spawn; exec expects the list to end with nullptr.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating the file means the test reads only what this run wrote to standard error.
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // pid_ is still positive only if Wait never reaped the child; waitpid after SIGKILL leaves no
    // zombie behind.
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The exit code, or -1 when the program is still running after timeout.
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG lets the loop poll every 10 ms instead of blocking past the timeout.
            // Resetting pid_ keeps the destructor from signalling a reaped id.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A death by signal becomes 128 plus its number, as shells report it: SIGKILL (9)
                // gives 137, which can never be confused with the 0 or 1 the tests expect.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

TEST(Program, SigtermStopsTheWatchingServiceWithExitCodeZero) {
    ScratchFolder folder;
    WriteFile(folder / "Stampora.cfg", "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\"/>");
    Program program({"--folder", folder.Path()}, folder / "stderr");
    // Wait until the first scan has run and the watch loop is up.
    bool watching = false;
    const auto end = std::chrono::steady_clock::now() + kHangGuard;
    while (!watching && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        // The log name carries the child's real date, so any file starting with "Impaginex " is
        // taken as the day log.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().rfind("Impaginex ", 0) == 0)
                watching =
                    ReadFile(entry.path().string()).find("Controllo presenza Txt.") != std::string::npos;
    }
    ASSERT_TRUE(watching);
    std::this_thread::sleep_for(100ms);
    program.Signal(SIGTERM);
    // That it ends, cleanly; how soon depends on the machine's load.
    EXPECT_EQ(program.Wait(kHangGuard), 0);
    EXPECT_EQ(ReadFile(folder / "stderr"), "");
}

TEST(Program, AFolderThatCannotBeWatchedEndsTheServiceWithItsReason) {
    ScratchFolder folder;
    Program program({"--folder", folder / "missing"}, folder / "stderr");
    EXPECT_EQ(program.Wait(kHangGuard), 1);
    EXPECT_EQ(ReadFile(folder / "stderr"), "Service failed on execute: No such file or directory\n");
}

TEST(Program, UnknownArgumentsAreRefused) {
    ScratchFolder folder;
    Program program({"--bogus"}, folder / "stderr");
    EXPECT_EQ(program.Wait(kHangGuard), 2);
    EXPECT_NE(ReadFile(folder / "stderr").find("unknown argument: --bogus"), std::string::npos);
}

} // namespace
