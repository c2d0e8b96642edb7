// The class library's date routines on date-time values, with the scripts'
// format settings: day/month/year dates and 24-hour times.
#include "core/Exception.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/DateTime.h"
#include "platform/script/routines/FormatSettings.h"
#include "platform/script/routines/StandardRoutines.h"

#include <cmath>

namespace platform::script {

// Every routine reads the clock or FormatSettings() at the time of the call, so a change to the
// settings applies from the next call on.
void RegisterDateRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "Now", 0, 0, [](TCall&) { return TVariant::FromDate(NowAsDateTime()); });
    r.AddFunction("SysUtils", "Date", 0, 0,
                  [](TCall&) { return TVariant::FromDate(std::floor(NowAsDateTime())); });
    r.AddFunction("SysUtils", "Time", 0, 0, [](TCall&) {
        const double now = NowAsDateTime();
        // Only the fraction remains, a time on day 0; for example 18:00 gives 0.75.
        return TVariant::FromDate(now - std::floor(now));
    });
    r.AddFunction("SysUtils", "DateToStr", 1, 1, [](TCall& c) {
        return TVariant(FormatDateTime(FormatSettings().ShortDateFormat, c.DateTime(0)));
    });
    r.AddFunction("SysUtils", "TimeToStr", 1, 1, [](TCall& c) {
        return TVariant(FormatDateTime(FormatSettings().LongTimeFormat, c.DateTime(0)));
    });
    r.AddFunction("SysUtils", "DateTimeToStr", 1, 1,
                  [](TCall& c) { return TVariant(FormatDateTime("c", c.DateTime(0))); });
    r.AddFunction("SysUtils", "FormatDateTime", 2, 2,
                  [](TCall& c) { return TVariant(FormatDateTime(c.Text(0), c.DateTime(1))); });
    r.AddFunction("SysUtils", "StrToDate", 1, 1, [](TCall& c) {
        const std::string text = c.Text(0);
        // A missing year means the current year; the whole text must be read for a value.
        auto date = ParseDate(text);
        if (!date)
            throw core::ConvertError("'" + text + "' is not a valid date");
        return TVariant::FromDate(*date);
    });
    r.AddFunction("SysUtils", "StrToDateTime", 1, 1, [](TCall& c) {
        const std::string text = c.Text(0);
        auto value = ParseDateTime(text);
        if (!value)
            throw core::ConvertError("'" + text + "' is not a valid date and time");
        return TVariant::FromDate(*value);
    });
    r.AddFunction("SysUtils", "EncodeDate", 3, 3,
                  [](TCall& c) { return TVariant::FromDate(EncodeDate(c.Int(0), c.Int(1), c.Int(2))); });
    r.AddFunction(
        "SysUtils", "DecodeDate", 4, 4,
        [](TCall& c) {
            const TDateParts parts = DecodeDateTime(c.DateTime(0));
            c.Args[1] = TVariant(parts.Year);
            c.Args[2] = TVariant(parts.Month);
            c.Args[3] = TVariant(parts.Day);
            return TVariant();
        },
        (1u << 1) | (1u << 2) | (1u << 3));
    r.AddFunction("DateUtils", "IncDay", 1, 2, [](TCall& c) {
        // Without a second argument the step is one day; the count is added to the whole value, so
        // negative counts move back.
        const double days = c.Args.size() > 1 ? c.Int(1) : 1;
        return TVariant::FromDate(c.DateTime(0) + days);
    });
    r.AddFunction("SysUtils", "DayOfWeek", 1, 1,
                  [](TCall& c) { return TVariant(DecodeDateTime(c.DateTime(0)).DayOfWeek); });
}

} // namespace platform::script
