#pragma once
// Dates and times between the class library's date-time values (days since
// 30 December 1899, the time of day as the fraction) and the text a result
// set carries them in ("yyyy-mm-dd", "hh:nn:ss", "yyyy-mm-dd hh:nn:ss", with
// ".zzz" for milliseconds).
#include <cstdint>
#include <optional>
#include <string>

namespace platform::sql {

struct TSqlDateParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TSqlDateParts DecodeDateTime(double dateTime);
double EncodeDateTime(const TSqlDateParts& parts);

// The text of a date, a time or both; milliseconds only when there are any.
std::string DateText(const TSqlDateParts& parts);
std::string TimeText(const TSqlDateParts& parts);
std::string DateTimeText(const TSqlDateParts& parts);

// Reads any of the three forms above (a "T" may stand for the blank, and a
// zone may follow the time: "Z", "+01", "-05:30"; the time is taken as
// written); empty for text of another form or a date that does not exist.
std::optional<double> ParseDateTime(const std::string& text);

} // namespace platform::sql
