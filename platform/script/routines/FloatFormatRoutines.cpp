// FloatToStrF and the Currency routines: Currency values hold four decimals
// (halves to even, as the class library converts), and their texts follow
// the scripts' format settings.
#include "core/Exception.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/NumberText.h"
#include "platform/script/routines/FloatFormat.h"
#include "platform/script/routines/StandardFormat.h"
#include "platform/script/routines/StandardRoutines.h"

#include <cmath>

namespace platform::script {
namespace {

// Refuses any format number outside 0 to 4 with ERangeError, so the cast below only ever yields
// one of the five TFloatFormat values.
TFloatFormat FormatOf(const TCall& call, std::size_t i) {
    const std::int32_t format = call.Int(i);
    if (format < 0 || format > 4)
        throw TScriptFailure("Range check error", "ERangeError");
    return static_cast<TFloatFormat>(format);
}

} // namespace

void RegisterFloatFormatRoutines(TAdapterRegistry& r) {
    // These constants answer exactly the numbers FormatOf accepts, so a script passing ffNumber
    // reaches TFloatFormat::Number.
    r.AddFunction("SysUtils", "ffGeneral", 0, 0, [](TCall&) { return TVariant(0); });
    r.AddFunction("SysUtils", "ffExponent", 0, 0, [](TCall&) { return TVariant(1); });
    r.AddFunction("SysUtils", "ffFixed", 0, 0, [](TCall&) { return TVariant(2); });
    r.AddFunction("SysUtils", "ffNumber", 0, 0, [](TCall&) { return TVariant(3); });
    r.AddFunction("SysUtils", "ffCurrency", 0, 0, [](TCall&) { return TVariant(4); });
    r.AddFunction("SysUtils", "FloatToStrF", 4, 4, [](TCall& c) {
        return TVariant(FloatToText(c.Float(0), FormatOf(c, 1), c.Int(2), c.Int(3)));
    });
    r.AddFunction("SysUtils", "CurrToStrF", 3, 3, [](TCall& c) {
        // The value is first rounded to four decimals as a Currency (EOverflow beyond that range),
        // then written with the full 15 significant digits; the script chooses only the decimals.
        return TVariant(FloatToText(RoundCurrency(c.Float(0)), FormatOf(c, 1), 15, c.Int(2)));
    });
    r.AddFunction("SysUtils", "CurrToStr", 1, 1, [](TCall& c) {
        return TVariant(FloatToText(RoundCurrency(c.Float(0)), TFloatFormat::General, 15, 0));
    });
    r.AddFunction("SysUtils", "FormatCurr", 2, 2,
                  [](TCall& c) { return TVariant(FormatFloat(c.Text(0), RoundCurrency(c.Float(1)))); });
    r.AddFunction("SysUtils", "StrToCurr", 1, 1, [](TCall& c) {
        // A non-text argument skips parsing and goes straight to RoundCurrency, so an out-of-range
        // number raises EOverflow here rather than ConvertError.
        if (c.Args[0].Type() != TVarType::String)
            return TVariant(RoundCurrency(c.Float(0)));
        auto parsed = ParseFloat(c.Args[0].Text());
        // Text that does not parse, or whose magnitude reaches this bound, raises ConvertError;
        // the negated comparison also catches a NaN result.
        if (!parsed || !(std::fabs(*parsed) < 922337203685477.5808))
            throw core::ConvertError("'" + c.Args[0].Text() + "' is not a valid floating point value");
        return TVariant(RoundCurrency(*parsed));
    });
}

} // namespace platform::script
