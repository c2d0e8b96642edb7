/*
 * Registers the routines scripts may call, each as a lambda that reads its arguments from a TCall
 * and returns a TVariant, under a unit, a name and the fewest and most arguments it takes.
 * Text-to-number routines parse string arguments with ParseInteger or ParseFloat and raise
 * core::ConvertError on text that does not parse. Other arguments go through the variant's own
 * conversion. Inc and Dec pass a byRef value of 1u and write their result into Args[0].
 */
#include "platform/script/StandardRoutines.h"

#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/NumberText.h"
#include "platform/script/StandardFormat.h"

#include <cmath>

namespace platform::script {
namespace {

// Always throws, with the text quoted: ToInteger on x1 gives the message 'x1' is not a valid
// integer value.
[[noreturn]] void NotValid(const std::string& text, const char* what) {
    throw core::ConvertError("'" + text + "' is not a valid " + what);
}

// Only a string is parsed; any other variant goes through AsInteger and never reaches NotValid.
std::int32_t ToInteger(const TVariant& value) {
    if (value.Type() != TVarType::String)
        return value.AsInteger();
    auto parsed = ParseInteger(value.Text());
    if (!parsed)
        NotValid(value.Text(), "integer value");
    return *parsed;
}

TVariant Step(TCall& call, int sign) {
    // The step defaults to 1 and the sum is taken in 64 bits. The cast through uint32 keeps the
    // low 32 bits, so Inc(x) on 2147483647 leaves -2147483648 with no overflow error.
    std::int64_t by = call.Args.size() > 1 ? call.Int(1) : 1;
    TVariant& target = call.Args[0];
    target = TVariant(static_cast<std::int32_t>(static_cast<std::uint32_t>(target.AsInteger() + sign * by)));
    // The result is empty because the new value reaches the caller only through Args[0].
    return TVariant();
}

} // namespace

void RegisterStandardRoutines(TAdapterRegistry& r) {
    auto fn = [&r](const char* unit, const char* name, int minArgs, int maxArgs, TNativeFunction call,
                   std::uint32_t byRef = 0) {
        r.AddFunction(unit, name, minArgs, maxArgs, std::move(call), byRef);
    };

    fn("SysUtils", "IntToStr", 1, 1, [](TCall& c) { return TVariant(std::to_string(c.Int(0))); });
    fn("SysUtils", "StrToInt", 1, 1, [](TCall& c) { return TVariant(ToInteger(c.Args[0])); });
    fn("SysUtils", "StrToIntDef", 2, 2, [](TCall& c) {
        // The default replaces only text that fails to parse; a non-text first argument is
        // converted and the default is ignored.
        if (c.Args[0].Type() == TVarType::String) {
            auto parsed = ParseInteger(c.Args[0].Text());
            return TVariant(parsed ? *parsed : c.Int(1));
        }
        return TVariant(c.Int(0));
    });
    fn("SysUtils", "FloatToStr", 1, 1, [](TCall& c) { return TVariant(FloatToStr(c.Float(0))); });
    fn("SysUtils", "StrToFloat", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() != TVarType::String)
            return TVariant(c.Float(0));
        auto parsed = ParseFloat(c.Args[0].Text());
        if (!parsed)
            NotValid(c.Args[0].Text(), "floating point value");
        return TVariant(*parsed);
    });
    fn("SysUtils", "FormatFloat", 2, 2,
       [](TCall& c) { return TVariant(FormatFloat(c.Text(0), c.Float(1))); });
    fn("SysUtils", "Format", 2, 2, [](TCall& c) {
        // A single non-array argument is wrapped into a one-item array, so Format('%d', 5) formats
        // like Format('%d', [5]).
        if (c.Args[1].Type() != TVarType::Array)
            return TVariant(FormatText(c.Text(0), TVariantArray{c.Args[1]}));
        return TVariant(FormatText(c.Text(0), c.Args[1].AsArray()));
    });
    // Index is 1-based and raised to 1 when lower; count defaults to the whole length and substr
    // stops at the end: Copy('abcdef', 3) gives 'cdef', Copy('abcdef', 0, 2) gives 'ab',
    // Copy('abc', 5, 1) gives ''.
    fn("System", "Copy", 2, 3, [](TCall& c) {
        std::string text = c.Text(0);
        std::int64_t index = c.Int(1);
        std::int64_t count = c.Args.size() > 2 ? c.Int(2) : static_cast<std::int64_t>(text.size());
        if (index < 1)
            index = 1;
        if (count <= 0 || index > static_cast<std::int64_t>(text.size()))
            return TVariant(std::string());
        return TVariant(text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
    });
    // Gives the 1-based position of the first match, or 0 when there is none or the searched-for
    // text is empty: Pos('c', 'abc') finds offset 2 and returns 3.
    fn("System", "Pos", 2, 2, [](TCall& c) {
        std::string part = c.Text(0), text = c.Text(1);
        if (part.empty())
            return TVariant(0);
        std::size_t at = text.find(part);
        return TVariant(at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1));
    });
    fn("System", "Length", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() == TVarType::Array)
            return TVariant(static_cast<std::int32_t>(c.Args[0].AsArray().size()));
        return TVariant(static_cast<std::int32_t>(c.Text(0).size()));
    });
    fn("SysUtils", "Trim", 1, 1, [](TCall& c) { return TVariant(core::Trim(c.Text(0))); });
    fn("SysUtils", "UpperCase", 1, 1, [](TCall& c) { return TVariant(core::UpperCase(c.Text(0))); });
    fn("SysUtils", "LowerCase", 1, 1, [](TCall& c) { return TVariant(core::LowerCase(c.Text(0))); });
    fn("SysUtils", "Now", 0, 0, [](TCall&) { return TVariant(NowAsDateTime()); });
    fn("SysUtils", "Date", 0, 0, [](TCall&) { return TVariant(std::floor(NowAsDateTime())); });
    fn("SysUtils", "FormatDateTime", 2, 2,
       [](TCall& c) { return TVariant(FormatDateTime(c.Text(0), c.Float(1))); });
    fn("Dialogs", "ShowMessage", 1, 1, [](TCall&) { return TVariant(); });
    fn(
        "System", "Inc", 1, 2, [](TCall& c) { return Step(c, 1); }, 1u);
    fn(
        "System", "Dec", 1, 2, [](TCall& c) { return Step(c, -1); }, 1u);
    // Only the low 8 bits are kept, so Chr(321) yields the character of code 65.
    fn("System", "Chr", 1, 1,
       [](TCall& c) { return TVariant(std::string(1, static_cast<char>(c.Int(0) & 0xFF))); });
    fn("System", "Ord", 1, 1, [](TCall& c) {
        // A string must be exactly one character, whose byte value is read as unsigned, giving 0
        // to 255.
        if (c.Args[0].Type() == TVarType::String) {
            if (c.Args[0].Text().size() != 1)
                throw core::ConvertError("Ord needs one character");
            return TVariant(static_cast<std::int32_t>(static_cast<unsigned char>(c.Args[0].Text()[0])));
        }
        return TVariant(c.Int(0));
    });
    fn("System", "Round", 1, 1, [](TCall& c) { return TVariant(c.Args[0].AsInteger()); });
    fn("System", "Trunc", 1, 1, [](TCall& c) {
        double value = std::trunc(c.Float(0));
        // Written as a negated range test so that NaN also fails: Trunc(2147483647.9) passes,
        // while Trunc(2147483648.5) raises.
        if (!(value >= -2147483648.0 && value <= 2147483647.0))
            ThrowConvertError(TVarType::Float, "Integer");
        return TVariant(static_cast<std::int32_t>(value));
    });
    // True only for an object variant whose object is not dead and not null.
    fn("System", "Assigned", 1, 1, [](TCall& c) {
        return TVariant(c.Args[0].Type() == TVarType::Object && !c.Args[0].IsDeadObject() &&
                        c.Args[0].AsObject() != nullptr);
    });
}

} // namespace platform::script
