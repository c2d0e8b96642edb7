/*
 * Converts between the class library's date-time numbers and calendar parts, and reads and writes
 * them as text. Encoding goes through DaysFromCivil to days since 1970 and adds UnixDateDelta;
 * DecodeDateTime runs the inverse arithmetic and takes the time from the fraction. The Parse
 * functions drive a TScanner through ScanDate and ScanTime and accept only when all the text is
 * read. FormatDateTime decodes once and lets AppendFormatted walk the format, recursing into the
 * setting formats named by c, t and ddddd. Separators, AM/PM strings and formats come from
 * FormatSettings() on each call.
 */
#include "platform/script/routines/DateTime.h"

#include "core/Exception.h"
#include "platform/script/RunBounds.h"
#include "platform/script/routines/FormatSettings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace platform::script {
namespace {

// Days from 1 January 1970 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counting years from March puts the leap day at a year's end; for 1 March 2000 the steps give
    // era 5, yoe 0, doy 0 and 5 * 146097 - 719468 = 11017 days.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t UnixDateDelta = 25569; // 1 January 1970 as a date-time value

int CurrentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// A reader over the text with the class library's scanning rules.
struct TScanner {
    std::string_view Text;
    std::size_t Pos = 0;

    void Blanks() {
        while (Pos < Text.size() && Text[Pos] == ' ')
            ++Pos;
    }
    bool Number(int& value, int& digits) {
        Blanks();
        value = 0;
        digits = 0;
        // The value < 1000 test stops after four significant digits, so "12345" leaves its 5
        // unread and the parse fails at AtEnd; leading zeros keep the value at 0 and are all read.
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && value < 1000) {
            value = value * 10 + (Text[Pos] - '0');
            ++Pos;
            ++digits;
        }
        return digits > 0;
    }
    bool Char(char c) {
        Blanks();
        if (Pos < Text.size() && Text[Pos] == c) {
            ++Pos;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        Blanks();
        if (Text.size() - Pos < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((Text[Pos + i] & 0xDF) != (word[i] & 0xDF))
                return false;
        Pos += word.size();
        return true;
    }
    bool AtEnd() const { return Pos >= Text.size(); }
};

std::optional<double> ScanDate(TScanner& s) {
    const TFormatSettings& fs = FormatSettings();
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!(s.Number(n1, l1) && s.Char(fs.DateSeparator) && s.Number(n2, l2)))
        return std::nullopt;
    // Four digits by default keep the current year out of the century window below.
    int year = 0, yearDigits = 4;
    if (s.Char(fs.DateSeparator)) {
        if (!s.Number(n3, l3))
            return std::nullopt;
        year = n3;
        yearDigits = l3;
    } else {
        year = CurrentYear();
    }
    // With a window of 50 and a current year of 2024 the pivot is 1974: "30" becomes 2030 and "80"
    // becomes 1980.
    if (yearDigits <= 2) {
        const int pivot = CurrentYear() - fs.TwoDigitYearCenturyWindow;
        int century = pivot / 100 * 100;
        if (year < pivot % 100)
            century += 100;
        year += century;
    }
    // Allows one trailing separator after the year only; after day and month alone a separator was
    // already tried above, so "1/2/" fails.
    s.Char(fs.DateSeparator);
    s.Blanks();
    // TryEncodeDate rejects days past the month's end, so "31/4" gives nullopt.
    return TryEncodeDate(year, n2, n1);
}

std::optional<double> ScanTime(TScanner& s) {
    const TFormatSettings& fs = FormatSettings();
    // Gives 0 for AM, 12 for PM and -1 for neither; the settings' strings are tried before the
    // plain English ones.
    auto meridiem = [&]() -> int {
        if (s.Word(fs.TimeAMString) || s.Word("AM"))
            return 0;
        if (s.Word(fs.TimePMString) || s.Word("PM"))
            return 12;
        return -1;
    };
    // The AM or PM word may come before the hour or, tried again below, after the time.
    int baseHour = meridiem();
    int hour = 0, minute = 0, second = 0, ms = 0, digits = 0;
    if (!s.Number(hour, digits))
        return std::nullopt;
    if (s.Char(fs.TimeSeparator)) {
        if (!s.Number(minute, digits))
            return std::nullopt;
        if (s.Char(fs.TimeSeparator)) {
            if (!s.Number(second, digits))
                return std::nullopt;
            // The part after the decimal separator is read as a whole number of milliseconds, so
            // ".5" gives 5 ms.
            if (s.Char(fs.DecimalSeparator) && !s.Number(ms, digits))
                return std::nullopt;
        }
    }
    if (baseHour < 0)
        baseHour = meridiem();
    if (baseHour >= 0) {
        // With AM or PM the hour must be 1 to 12; 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13.
        if (hour == 0 || hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    s.Blanks();
    return TryEncodeTime(hour, minute, second, ms);
}

// Names written by mmm, mmmm, ddd and dddd, indexed by Month - 1 and DayOfWeek - 1, Sunday first.
const std::array<const char*, 12> ShortMonths = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                 "lug", "ago", "set", "ott", "nov", "dic"};
const std::array<const char*, 12> LongMonths = {"gennaio",   "febbraio", "marzo",    "aprile",
                                                "maggio",    "giugno",   "luglio",   "agosto",
                                                "settembre", "ottobre",  "novembre", "dicembre"};
const std::array<const char*, 7> ShortDays = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
const std::array<const char*, 7> LongDays = {"domenica",   "luned\xEC",  "marted\xEC", "mercoled\xEC",
                                             "gioved\xEC", "venerd\xEC", "sabato"};

std::string Pad(int value, int width) {
    std::string text = std::to_string(value);
    if (text.size() < static_cast<std::size_t>(width))
        text.insert(0, width - text.size(), '0');
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != (word[i] | 0x20))
            return false;
    return true;
}

void AppendFormatted(std::string& out, std::string_view format, const TDateParts& p, bool hasTime, int depth);

// True when the format shows the hour on a 12-hour clock.
bool TwelveHour(std::string_view format) {
    // Quoted literals are skipped so that am/pm inside them does not count; an unclosed quote ends
    // the search with false.
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"' || c == '\'') {
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end;
            continue;
        }
        std::string_view rest = format.substr(i);
        if (StartsWithNoCase(rest, "am/pm") || StartsWithNoCase(rest, "a/p") ||
            StartsWithNoCase(rest, "ampm"))
            return true;
    }
    return false;
}

void AppendFormatted(std::string& out, std::string_view format, const TDateParts& p, bool hasTime,
                     int depth) {
    const TFormatSettings& fs = FormatSettings();
    // Depth 0 is the caller's format and each c, t, ddddd or dddddd goes one level in, so a
    // setting format that names those letters stops at depth 3 instead of recursing without end.
    if (depth > 2)
        return;
    // Decided once for the whole format, so every h run prints 12-hour values when am/pm appears
    // anywhere outside quotes.
    const bool twelveHour = TwelveHour(format);
    bool afterHour = false;
    auto count = [&](std::size_t i, char lower) {
        std::size_t n = 0;
        while (i + n < format.size() && (format[i + n] | 0x20) == lower)
            ++n;
        return n;
    };
    for (std::size_t i = 0; i < format.size();) {
        // The length check runs on every step and in every nested call, so output built by
        // recursion is held to the same bound.
        CheckTextLength(out.size());
        const char c = format[i];
        const char lower = static_cast<char>(c | 0x20);
        std::string_view rest = format.substr(i);
        if (c == '"' || c == '\'') {
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                end = format.size();
            out += std::string(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (StartsWithNoCase(rest, "am/pm")) {
            // Only the first letter decides the case of the output: "AM/pm" writes "AM" or "PM".
            bool upper = c == 'A';
            out += p.Hour >= 12 ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
            i += 5;
            continue;
        }
        if (StartsWithNoCase(rest, "a/p")) {
            bool upper = c == 'A';
            out += p.Hour >= 12 ? (upper ? "P" : "p") : (upper ? "A" : "a");
            i += 3;
            continue;
        }
        if (StartsWithNoCase(rest, "ampm")) {
            out += p.Hour >= 12 ? fs.TimePMString : fs.TimeAMString;
            i += 4;
            continue;
        }
        std::size_t n = 1;
        switch (lower) {
        case 'c':
            AppendFormatted(out, fs.ShortDateFormat, p, hasTime, depth + 1);
            if (hasTime) {
                out += ' ';
                AppendFormatted(out, fs.LongTimeFormat, p, hasTime, depth + 1);
            }
            afterHour = false;
            break;
        case 'y':
            n = count(i, 'y');
            // y and yy write the year's last two digits (2005 gives "05"); three or more y write
            // all four.
            out += n <= 2 ? Pad(p.Year % 100, 2) : Pad(p.Year, 4);
            afterHour = false;
            break;
        case 'm':
            n = count(i, 'm');
            // Separators and other characters do not reset afterHour, so in "hh:mm" the m run
            // writes minutes; mmm after an hour is still a month name.
            if (afterHour && n <= 2)
                out += n == 1 ? std::to_string(p.Minute) : Pad(p.Minute, 2);
            else
                out += n == 1   ? std::to_string(p.Month)
                       : n == 2 ? Pad(p.Month, 2)
                       : n == 3 ? ShortMonths[p.Month - 1]
                                : LongMonths[p.Month - 1];
            // A run of five or more m uses four, and the rest starts a new element: "mmmmm" writes
            // the long name and then the month number.
            if (n > 4)
                n = 4;
            afterHour = false;
            break;
        case 'd':
            // A run longer than six d is cut to six, and the rest begins again.
            n = std::min<std::size_t>(count(i, 'd'), 6);
            if (n <= 2)
                out += n == 1 ? std::to_string(p.Day) : Pad(p.Day, 2);
            else if (n == 3)
                out += ShortDays[p.DayOfWeek - 1];
            else if (n == 4)
                out += LongDays[p.DayOfWeek - 1];
            else
                AppendFormatted(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, hasTime, depth + 1);
            afterHour = false;
            break;
        // A run of three or more h, n or s letters writes as two do.
        case 'h': {
            n = count(i, 'h');
            // On a 12-hour clock hour 0 writes 12 and hour 13 writes 1.
            int hour = twelveHour ? (p.Hour % 12 == 0 ? 12 : p.Hour % 12) : p.Hour;
            out += n == 1 ? std::to_string(hour) : Pad(hour, 2);
            afterHour = true;
            break;
        }
        case 'n':
            n = count(i, 'n');
            out += n == 1 ? std::to_string(p.Minute) : Pad(p.Minute, 2);
            afterHour = false;
            break;
        case 's':
            n = count(i, 's');
            out += n == 1 ? std::to_string(p.Second) : Pad(p.Second, 2);
            afterHour = false;
            break;
        case 'z':
            n = std::min<std::size_t>(count(i, 'z'), 3);
            // z and zz write the milliseconds unpadded, zzz with three digits.
            out += n < 3 ? std::to_string(p.Millisecond) : Pad(p.Millisecond, 3);
            afterHour = false;
            break;
        case 't':
            n = std::min<std::size_t>(count(i, 't'), 2);
            AppendFormatted(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, hasTime, depth + 1);
            afterHour = false;
            break;
        case '/':
            out += fs.DateSeparator;
            break;
        case ':':
            out += fs.TimeSeparator;
            break;
        default:
            out += c;
            break;
        }
        i += n;
    }
}

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<double> TryEncodeDate(int year, int month, int day) {
    // The || order tests the month before DaysInMonth is called, so its table is never read with a
    // bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(DaysFromCivil(year, month, day) + UnixDateDelta);
}

double EncodeDate(int year, int month, int day) {
    auto date = TryEncodeDate(year, month, day);
    if (!date)
        throw core::ConvertError("Invalid argument to date encode");
    return *date;
}

std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    // The fraction of a day: 12:00 is 0.5 and 06:00 is 0.25.
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

TDateParts DecodeDateTime(double dateTime) {
    // Day 1 of year 1 and 31 December 9999.
    if (!std::isfinite(dateTime) || dateTime < -693593.0 || dateTime >= 2958466.0)
        throw core::ConvertError("Invalid date/time value");
    std::int64_t days = static_cast<std::int64_t>(std::trunc(dateTime));
    // The time comes from the fraction's size, so -1.25 is day -1 at 06:00; a fraction that rounds
    // to a whole day carries one day away from zero.
    std::int64_t ms = std::llround(std::fabs(dateTime - std::trunc(dateTime)) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += dateTime < 0 ? -1 : 1;
    }
    // Civil date of the day (days since 1 January 1970 from here).
    const std::int64_t z = days - UnixDateDelta + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    TDateParts p;
    p.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.Year = static_cast<int>(yoe + era * 400 + (p.Month <= 2));
    const std::int64_t unixDays = days - UnixDateDelta;
    // Adding 7 keeps the remainder positive for days before 1970; day 0 gives (0 + 7 + 4) % 7 + 1
    // = 5, Thursday.
    p.DayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7) + 1; // 1 January 1970 was a Thursday
    p.Hour = static_cast<int>(ms / 3600000);
    p.Minute = static_cast<int>(ms / 60000 % 60);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.Millisecond = static_cast<int>(ms % 1000);
    return p;
}

std::optional<double> ParseDate(std::string_view text) {
    TScanner s{text};
    auto date = ScanDate(s);
    if (!date || !s.AtEnd())
        return std::nullopt;
    return date;
}

std::optional<double> ParseTime(std::string_view text) {
    TScanner s{text};
    auto time = ScanTime(s);
    if (!time || !s.AtEnd())
        return std::nullopt;
    return time;
}

double IncMonth(double dateTime, int months) {
    const TDateParts p = DecodeDateTime(dateTime);
    // Counts months from year 0; January 2000 minus one month is index 23999, year 1999, month 12.
    const std::int64_t index = static_cast<std::int64_t>(p.Year) * 12 + (p.Month - 1) + months;
    const int year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = static_cast<int>(index - static_cast<std::int64_t>(year) * 12) + 1;
    if (year < 1 || year > 9999)
        throw core::ConvertError("Invalid argument to date encode");
    // The day is clamped, so 31 January 2000 plus one month gives 29 February 2000.
    const double date = EncodeDate(year, month, std::min(p.Day, DaysInMonth(year, month)));
    const double time = std::fabs(dateTime - std::trunc(dateTime));
    // The time is put back away from zero, matching how DecodeDateTime reads the fraction.
    return date >= 0 ? date + time : date - time;
}

std::optional<double> ParseDateTime(std::string_view text) {
    TScanner s{text};
    if (auto date = ScanDate(s)) {
        if (s.AtEnd())
            return date;
        if (auto time = ScanTime(s); time && s.AtEnd())
            return *date >= 0 ? *date + *time : *date - *time;
        return std::nullopt;
    }
    // A new scanner reads the time from the start, since a failed ScanDate may already have moved
    // past blanks and digits.
    TScanner timeOnly{text};
    if (auto time = ScanTime(timeOnly); time && timeOnly.AtEnd())
        return time;
    return std::nullopt;
}

std::string FormatDateTime(std::string_view format, double dateTime) {
    const TDateParts parts = DecodeDateTime(dateTime);
    // Exactly midnight counts as no time, so "c" writes the date alone.
    const bool hasTime = parts.Hour != 0 || parts.Minute != 0 || parts.Second != 0 || parts.Millisecond != 0;
    std::string out;
    AppendFormatted(out, format.empty() ? std::string_view("c") : format, parts, hasTime, 0);
    return out;
}

double NowAsDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Built from the local calendar fields, so the value is local time.
    const double days = static_cast<double>(
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + UnixDateDelta);
    return days +
           (local.tm_hour * 3600000.0 + local.tm_min * 60000.0 + local.tm_sec * 1000.0 + ms) / 86400000.0;
}

} // namespace platform::script
