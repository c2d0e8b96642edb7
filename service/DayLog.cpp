/*
 * Formats local dates and times for the day log, chooses its files and writes its lines.
 * DayLogFile walks the numbered names to the last one that exists. TDayLogWriter::Append reuses
 * its last choice while the prefix and date are unchanged and the file still opens within the
 * limit; otherwise it asks DayLogFile again. WriteLog builds each line and skips detail lines
 * unless detail logging is on.
 */
#include "service/DayLog.h"

#include "core/LogText.h"
#include "platform/system/FileSystem.h"
#include "service/UServizioImpaginex.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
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
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: 7 March 2024 is tm_year 124,
    // tm_mon 2.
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
    // The walk stops at the first missing name, so a gap ends the sequence. With "...log" and
    // "(1).log" present but "(2).log" missing, current is "(1).log" and next is "(2).log", even if
    // "(3).log" exists.
    while (platform::system::FileExists(next)) {
        current = next;
        ++n;
        next = prefix + "Impaginex " + date + "(" + std::to_string(n) + ").log";
    }
    // n is 0 only when the plain name is missing, and that name is then created. Otherwise the
    // last existing file is kept until it exceeds the limit: with a limit of 1000, a 1001-byte
    // file moves the day on to the next number.
    if (n > 0 && platform::system::FileSizeOf(current) > limitBytes)
        current = next;
    return current;
}

namespace {

// O_NOFOLLOW refuses a symbolic link as the last name, O_NONBLOCK keeps open from hanging on a
// FIFO before fstat can refuse it, and O_APPEND puts every write at the end.
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The descriptor of the log file, or -1 (errno set). A link, a pipe or a
// folder under the name is refused.
int OpenLogFile(const std::string& path, bool create) {
    const int fd = ::open(path.c_str(), create ? kOpenFlags | O_CREAT : kOpenFlags, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool WriteLine(int fd, const std::string& line) {
    // A short write counts as a failure. The descriptor is closed either way, so every line opens
    // the file anew.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

} // namespace

bool TDayLogWriter::Append(const std::string& prefix, const std::string& date, std::int64_t limitBytes,
                           const std::string& line) {
    int fd = -1;
    // Even the kept file is reopened without creating it, so a file removed since the last line
    // leads to a fresh choice.
    if (prefix == prefix_ && date == date_ && !current_.empty()) {
        fd = OpenLogFile(current_, false);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > limitBytes) {
            ::close(fd);
            fd = -1;
        }
        // A file that vanished or is full: choose again below.
    }
    if (fd < 0) {
        prefix_ = prefix;
        date_ = date;
        // The prefix and date are remembered even if this open fails. The next call then retries
        // the same name, fails to open it, and chooses again.
        current_ = DayLogFile(prefix, date, limitBytes);
        fd = OpenLogFile(current_, true);
        if (fd < 0)
            return false;
    }
    return WriteLine(fd, line);
}

void TOrvexImpaginex::WriteLog(int level, const std::string& message) {
    // Level 0 lines are written whenever Log is set; other levels also need LogDetail.
    if (!Log || (level != 0 && !LogDetail))
        return;
    try {
        // An empty SaveLogPath is filled with the program folder on first use, so the files then
        // sit there.
        if (SaveLogPath.empty())
            SaveLogPath = Environment().ProgramFolder;
        const auto now = Environment().Now();
        // MaxLog counts thousands of bytes, so MaxLog 1 gives a limit of 1000 bytes per file.
        dayLog_.Append(SaveLogPath, DateStamp(now), static_cast<std::int64_t>(MaxLog) * 1000,
                       LogTimeStamp(now) + ": " + core::LogLineText(message) +
                           "\r\n");
    } catch (...) {
        // A line that cannot be written is lost; the caller goes on.
    }
}

} // namespace service
