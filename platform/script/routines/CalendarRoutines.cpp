// The class library's routines on times of day, months and years, with the
// scripts' format settings.
#include "core/Exception.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/DateTime.h"
#include "platform/script/Variant.h"
#include "platform/script/routines/StandardRoutines.h"

namespace platform::script {

// Each lambda reads its arguments through TCall and returns a TVariant; the optional last argument
// is a mask with one bit for each argument position the lambda assigns, as in DecodeTime and
// DateTimeToString.
void RegisterCalendarRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "EncodeTime", 4, 4, [](TCall& c) {
        // TryEncodeTime gives nullopt for any part out of range, for example hour 24 or second 60,
        // and that becomes a ConvertError.
        auto time = TryEncodeTime(c.Int(0), c.Int(1), c.Int(2), c.Int(3));
        if (!time)
            throw core::ConvertError("Invalid argument to time encode");
        return TVariant::FromDate(*time);
    });
    r.AddFunction(
        "SysUtils", "DecodeTime", 5, 5,
        [](TCall& c) {
            // The hour-to-millisecond parts come from the value's fraction; DecodeDateTime throws
            // before any argument is written.
            const TDateParts parts = DecodeDateTime(c.DateTime(0));
            c.Args[1] = TVariant(parts.Hour);
            c.Args[2] = TVariant(parts.Minute);
            c.Args[3] = TVariant(parts.Second);
            c.Args[4] = TVariant(parts.Millisecond);
            return TVariant();
        },
        (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4));
    // A day past the end of the target month becomes that month's last day.
    r.AddFunction("SysUtils", "IncMonth", 2, 2, [](TCall& c) { return TVariant::FromDate(IncMonth(c.DateTime(0), c.Int(1))); });
    r.AddFunction("SysUtils", "IsLeapYear", 1, 1, [](TCall& c) { return TVariant(IsLeapYear(c.Int(0))); });
    r.AddFunction("SysUtils", "StrToTime", 1, 1, [](TCall& c) {
        const std::string text = c.Text(0);
        auto time = ParseTime(text);
        if (!time)
            throw core::ConvertError("'" + text + "' is not a valid time");
        return TVariant::FromDate(*time);
    });
    // DateTimeToString (var Result, Format, DateTime).
    r.AddFunction(
        "SysUtils", "DateTimeToString", 3, 3,
        [](TCall& c) {
            // Arguments 1 and 2 are the format and the value; the text goes into argument 0.
            c.Args[0] = TVariant(FormatDateTime(c.Text(1), c.DateTime(2)));
            return TVariant();
        },
        1u << 0);
}

} // namespace platform::script
