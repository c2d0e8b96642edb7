#pragma once
// Date-time values as the class library keeps them: days since 30 December
// 1899, the time of day as the fraction. Encoding, decoding, reading and
// writing them with the scripts' format settings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::script {

struct TDateParts {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int DayOfWeek = 0; // 1 = Sunday ... 7 = Saturday
};

bool IsLeapYear(int year);
// The days of a month (1 to 12) of a year.
int DaysInMonth(int year, int month);

// The date of year, month and day (years 1 to 9999); nullopt for no such date.
std::optional<double> TryEncodeDate(int year, int month, int day);
// The same; raises core::ConvertError "Invalid argument to date encode".
double EncodeDate(int year, int month, int day);
std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond);

// The parts of a value: the day from the whole part (toward zero), the time
// from the fraction's size, to the nearest millisecond. Raises
// core::ConvertError "Invalid date/time value" outside years 1 to 9999 and
// for values that are not numbers.
TDateParts DecodeDateTime(double dateTime);

// StrToDate's reading: day/month[/year] with the date separator, blanks
// allowed around the numbers; a year of one or two digits is placed in the
// century window.
std::optional<double> ParseDate(std::string_view text);
// StrToTime's reading: h[:n[:s[.z]]], with an optional AM or PM.
std::optional<double> ParseTime(std::string_view text);
// StrToDateTime's reading: a date and an optional time, or a time alone
// (h[:n[:s[.z]]], with an optional AM or PM).
std::optional<double> ParseDateTime(std::string_view text);

// FormatDateTime: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n
// nn s ss z zzz t tt am/pm a/p ampm, "/" and ":" as the separators, quoted
// literals; "m" right after an hour is minutes. An empty format is "c".
std::string FormatDateTime(std::string_view format, double dateTime);

// IncMonth: the same day months later (or earlier), the last day of the
// month where the month is shorter; the time of day kept.
double IncMonth(double dateTime, int months);

// The current local date and time.
double NowAsDateTime();

} // namespace platform::script
