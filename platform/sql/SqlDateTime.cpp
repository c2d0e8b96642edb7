/*
 * Converts between day-count date-times (whole days from 1899-12-30, the time of day as the
 * fraction), their calendar parts, and their text. DecodeDateTime splits a value into parts, which
 * DateText, TimeText and DateTimeText format. ParseDateTime goes the other way: small cursor
 * readers share one position into the text, filling a TSqlDateParts that is checked and then
 * passed to EncodeDateTime. ReadNumber and ReadChar move the position only when they succeed.
 */
#include "platform/sql/SqlDateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform::sql {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day zero of the count: 1.5 is 1899-12-31 12:00 and -1 is 1899-12-29.
constexpr sys_days Epoch = sys_days(year(1899) / 12 / 30);
constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// Needs exactly digits decimal digits; on a short text or a non-digit it fails with at unmoved,
// though value may hold part of a number.
bool ReadNumber(const std::string& text, std::size_t& at, std::size_t digits, int& value) {
    if (at + digits > text.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool ReadChar(const std::string& text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected)
        return false;
    ++at;
    return true;
}

bool ReadTime(const std::string& text, std::size_t& at, TSqlDateParts& parts) {
    if (!ReadNumber(text, at, 2, parts.Hour) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, parts.Minute) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, parts.Second))
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Fraction digits weigh 100, 10 and 1 ms, and any later digit weighs nothing, so ".5"
        // gives 500 and ".1234" gives 123.
        int scale = 100;
        parts.Millisecond = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            parts.Millisecond += (text[at] - '0') * scale;
    }
    // The range check comes after all fields are read; 24 hours, or 60 minutes or seconds, fail.
    return parts.Hour < 24 && parts.Minute < 60 && parts.Second < 60;
}

// The zone a server may write after a time ("Z", "+01", "-05:30",
// "+05:30:15"): the value is read as the time shown, in the zone the
// session shows it in.
void SkipZone(const std::string& text, std::size_t& at) {
    if (at < text.size() && text[at] == 'Z') {
        ++at;
        return;
    }
    if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
        return;
    // Reads on a copy, so a sign without two digits after it stays unread and ParseDateTime then
    // rejects the text as unfinished.
    std::size_t next = at + 1;
    int part = 0;
    if (!ReadNumber(text, next, 2, part))
        return;
    // At most two ":nn" groups more; a colon without two digits after it stops the loop before
    // that colon, which is then left unread.
    for (int more = 0; more < 2 && next < text.size() && text[next] == ':'; ++more) {
        std::size_t after = next + 1;
        if (!ReadNumber(text, after, 2, part))
            break;
        next = after;
    }
    at = next;
}

} // namespace

TSqlDateParts DecodeDateTime(double dateTime) {
    TSqlDateParts parts;
    // Non-finite values and values beyond 3,000,000 days either way give the default parts,
    // 1899-12-30 00:00:00.000.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3'000'000.0)
        return parts;
    // Before the epoch the fraction still counts forward within its day.
    const auto total = static_cast<std::int64_t>(std::llround(dateTime * MillisecondsPerDay));
    // Example: -1.25 gives total -108,000,000, days -1 and ms -21,600,000, made positive below, so
    // 1899-12-29 06:00, which EncodeDateTime turns back into -1.25.
    std::int64_t days = total / MillisecondsPerDay;
    std::int64_t ms = total % MillisecondsPerDay;
    if (ms < 0)
        ms = -ms;
    const year_month_day date(Epoch + std::chrono::days(days));
    parts.Year = static_cast<int>(date.year());
    parts.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    // Example: 45,296,789 ms gives 12, 34, 56 and 789.
    parts.Hour = static_cast<int>(ms / 3'600'000);
    parts.Minute = static_cast<int>(ms / 60'000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    return parts;
}

double EncodeDateTime(const TSqlDateParts& parts) {
    const sys_days date(year(parts.Year) / month(static_cast<unsigned>(parts.Month)) /
                        day(static_cast<unsigned>(parts.Day)));
    // Parts are not checked here; ParseDateTime tests the date with ok() before it calls this.
    const double days = static_cast<double>((date - Epoch).count());
    const double time =
        ((parts.Hour * 60.0 + parts.Minute) * 60.0 + parts.Second + parts.Millisecond / 1000.0) / 86400.0;
    // Before the epoch the time is subtracted, the inverse of DecodeDateTime's day split:
    // 1899-12-29 06:00 gives -1 - 0.25.
    return days < 0 ? days - time : days + time;
}

std::string DateText(const TSqlDateParts& parts) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.Year, parts.Month, parts.Day);
    return text;
}

std::string TimeText(const TSqlDateParts& parts) {
    char text[32];
    // 500 ms prints "12:00:00.500"; zero prints "12:00:00".
    if (parts.Millisecond != 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", parts.Hour, parts.Minute, parts.Second,
                      parts.Millisecond);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.Hour, parts.Minute, parts.Second);
    return text;
}

std::string DateTimeText(const TSqlDateParts& parts) {
    return DateText(parts) + " " + TimeText(parts);
}

std::optional<double> ParseDateTime(const std::string& text) {
    TSqlDateParts parts;
    std::size_t at = 0;
    // A colon at index 2 marks a time alone, encoded on the epoch day so only the fraction
    // remains: "12:00:00" gives 0.5.
    if (text.size() >= 5 && text[2] == ':') {
        if (!ReadTime(text, at, parts))
            return std::nullopt;
        SkipZone(text, at);
        if (at != text.size())
            return std::nullopt;
        return EncodeDateTime({1899, 12, 30, parts.Hour, parts.Minute, parts.Second, parts.Millisecond});
    }
    if (!ReadNumber(text, at, 4, parts.Year) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, parts.Month) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, parts.Day))
        return std::nullopt;
    // Rejects dates the calendar lacks, such as 2023-02-30 or month 13.
    if (!year_month_day(year(parts.Year) / month(static_cast<unsigned>(parts.Month)) /
                        day(static_cast<unsigned>(parts.Day)))
             .ok())
        return std::nullopt;
    // Without a blank or "T" the text must end right after the date, giving a whole day number.
    if (at < text.size() && (text[at] == ' ' || text[at] == 'T')) {
        ++at;
        if (!ReadTime(text, at, parts))
            return std::nullopt;
        SkipZone(text, at);
    }
    if (at != text.size())
        return std::nullopt;
    return EncodeDateTime(parts);
}

} // namespace platform::sql
