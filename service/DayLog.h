#pragma once
// The day log's files: prefix + "Impaginex " + date + ".log", then
// prefix + "Impaginex " + date + "(n).log" for n = 1, 2, ... Lines go to the
// last file of the unbroken sequence that starts with the plain name until
// that file is larger than the limit; then the next number starts. A line is
// "dd/mm/yyyy hh:mm:ss: " and the message, written as UTF-8 (core/LogText.h) and ended by
// CR LF.
#include <chrono>
#include <cstdint>
#include <string>

namespace service {

// Today as year-month-day, "2024-03-07" (local time).
std::string DateStamp(std::chrono::system_clock::time_point now);
// "07/03/2024 14:05:09" (local time).
std::string LogTimeStamp(std::chrono::system_clock::time_point now);

// The file that receives the next line of the day.
std::string DayLogFile(const std::string& prefix, const std::string& date, std::int64_t limitBytes);

// The file that receives the day's lines, kept between lines: earlier files
// are looked at again only when the day or the prefix changes, when the file
// is over the limit or when it has vanished, and then the choice is
// DayLogFile's.
class TDayLogWriter {
public:
    // Appends one line (text as given), creating the file when missing. A
    // symbolic link or anything but a regular file under the name is never
    // written through. False when the line could not be written; never
    // throws.
    bool Append(const std::string& prefix, const std::string& date, std::int64_t limitBytes,
                const std::string& line);
    const std::string& CurrentFile() const { return current_; }

private:
    std::string prefix_;
    std::string date_;
    std::string current_;
};

} // namespace service
