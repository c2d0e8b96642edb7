#include "service/DayLog.h"

#include "core/Win1252.h"
#include "platform/system/FileSystem.h"
#include "service/UServizioImpaginex.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace service {
namespace {

std::tm LocalTime(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

} // namespace

std::string DateStamp(std::chrono::system_clock::time_point now) {
    const std::tm t = LocalTime(now);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string LogTimeStamp(std::chrono::system_clock::time_point now) {
    const std::tm t = LocalTime(now);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string DayLogFile(const std::string& prefix, const std::string& date, std::int64_t limitBytes) {
    std::string current = prefix + "Impaginex " + date + ".log";
    std::string next = current;
    int n = 0;
    while (platform::system::FileExists(next)) {
        current = next;
        ++n;
        next = prefix + "Impaginex " + date + "(" + std::to_string(n) + ").log";
    }
    if (n > 0 && platform::system::FileSizeOf(current) > limitBytes)
        current = next;
    return current;
}

bool AppendLogLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

void TOrvexImpaginex::WriteLog(int level, const std::string& message) {
    if (!Log || (level != 0 && !LogDetail))
        return;
    try {
        if (SaveLogPath.empty())
            SaveLogPath = Environment().ProgramFolder;
        const auto now = Environment().Now();
        const std::string file =
            DayLogFile(SaveLogPath, DateStamp(now), static_cast<std::int64_t>(MaxLog) * 1000);
        AppendLogLine(file, LogTimeStamp(now) + ": " + core::Win1252ToUtf8(message) + "\r\n");
    } catch (...) {
        // A line that cannot be written is lost; the caller goes on.
    }
}

} // namespace service
