#pragma once
// A service on a scratch folder with a fixed clock and a sleep that returns at
// once (it only counts).
#include "platform/container/ProtectedContainer.h"
#include "platform/system/ControlRequests.h"
#include "service/UServizioImpaginex.h"
#include "support/HangGuard.h"
#include "support/ScratchFolder.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace testsupport {

// A local time as the clock's time point.
inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour = 10,
                                                       int minute = 20, int second = 30) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// The binary spool layout: an unused word, then header and body with lengths.
inline std::string BinarySpoolBytes(const std::string& header, const std::string& body) {
    auto int32 = [](std::size_t value) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    return int32(0) + int32(header.size()) + header + int32(body.size()) + body;
}

struct ToolOutput {
    int Status = -1;
    std::string Text;
};

// Runs a command line of our own making (paths come from mkdtemp) and keeps
// what it prints, standard error included.
inline ToolOutput RunTool(const std::string& command) {
    ToolOutput out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.Text.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Polls until the condition holds, at most kHangGuard.
template <typename Condition> bool Eventually(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + kHangGuard;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return condition();
}

// Lines of the day log without their time stamps.
inline std::vector<std::string> LogMessages(const std::string& log) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < log.size()) {
        const std::size_t end = log.find("\r\n", pos);
        out.push_back(log.substr(pos + 21, end - pos - 21));
        pos = end + 2;
    }
    return out;
}

// The service's folder watch (an inotify descriptor of this process) is
// armed: files dropped before that wait for the next change.
inline bool WatchArmed() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == "anon_inode:inotify")
            return true;
    }
    return false;
}

struct ServiceFixture {
    ScratchFolder folder;
    platform::system::TManualRequests requests;
    std::atomic<int> sleeps{0};
    std::chrono::system_clock::time_point now = LocalTime(2024, 3, 7);

    service::TServiceEnvironment Environment() {
        service::TServiceEnvironment environment;
        environment.ProgramFolder = folder.Path();
        environment.Sleep = [this](std::chrono::milliseconds) { ++sleeps; };
        environment.Now = [this] { return now; };
        return environment;
    }
    std::unique_ptr<service::TOrvexImpaginex> MakeService() {
        return std::make_unique<service::TOrvexImpaginex>(Environment(), requests);
    }
    void WriteConfiguration(const std::string& xml) { WriteFile(folder / "Stampora.cfg", xml); }
    // A service that has read the given configuration, with "Spool" made.
    std::unique_ptr<service::TOrvexImpaginex> ConfiguredService(const std::string& xml) {
        WriteConfiguration(xml);
        auto service = MakeService();
        service->ReadConfiguration();
        std::filesystem::create_directory(folder / "Spool");
        return service;
    }
    std::string DayLog(const std::string& date = "2024-03-07") {
        return ReadFile(folder / ("Impaginex " + date + ".log"));
    }
};

// A file of the composition fixtures.
inline std::string ComposeFixture(const std::string& name) {
    return ReadFile(std::string(IMPAGINEX_FIXTURES) + "/compose/" + name);
}

// Runs the service on the composition fixtures templateName (packed into
// "Modelli" as "<name>.zvg") and spoolName (put in "Spool"), with the drive
// C: in "dischi/C", until the spool is filed in "OldSpool"; then stops it.
// Answers whether the spool was filed.
inline bool ConvertComposeFixture(ServiceFixture& f, const std::string& templateName,
                                  const std::string& spoolName) {
    using namespace std::chrono_literals;
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\">"
                         "<Drive Letter=\"c\" Folder=\"dischi/C\"/></C>");
    std::filesystem::create_directories(f.folder / "Modelli");
    const std::string stem = templateName.substr(0, templateName.rfind('.'));
    WriteFile(f.folder / ("Modelli/" + stem + ".zvg"),
              platform::container::Pack(ComposeFixture(templateName),
                                        std::string(platform::container::kDefaultTemplatePassword)));
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / ("Spool/" + spoolName), ComposeFixture(spoolName));

    auto service = f.MakeService();
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });
    const bool filed = Eventually([&] { return Exists(f.folder / ("OldSpool/" + spoolName)); });
    f.requests.RequestStop();
    return run.wait_for(kHangGuard) == std::future_status::ready && filed;
}

} // namespace testsupport
