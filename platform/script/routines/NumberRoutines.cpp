// The class library's number routines: conversions to and from text with the
// scripts' format settings, and the arithmetic of System and Math.
#include "core/Exception.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/NumberText.h"
#include "platform/script/routines/StandardFormat.h"
#include "platform/script/routines/StandardRoutines.h"

#include <cmath>
#include <cstdio>

namespace platform::script {
namespace {

// Raises the ConvertError text the conversions share, e.g. "'abc' is not a valid integer value".
[[noreturn]] void NotValid(const std::string& text, const char* what) {
    throw core::ConvertError("'" + text + "' is not a valid " + what);
}

[[noreturn]] void InvalidOp() {
    throw TScriptFailure("Invalid floating point operation", "EInvalidOp");
}

// A non-text value converts through AsInteger; text must parse as an integer, else ConvertError.
std::int32_t ToInteger(const TVariant& value) {
    if (value.Type() != TVarType::String)
        return value.AsInteger();
    auto parsed = ParseInteger(value.Text());
    if (!parsed)
        NotValid(value.Text(), "integer value");
    return *parsed;
}

// A whole number as an Integer when it fits 32 bits, else as an Int64: from
// -2^63 (Low(Int64) itself) up to, not including, 2^63.
TVariant WholeNumber(double value) {
    // The negated test also rejects NaN. The upper bound is exclusive because 2^63 itself does not
    // fit an Int64, so Trunc(1e19) raises EInvalidOp.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        InvalidOp();
    return TVariant::Integral(static_cast<std::int64_t>(value));
}

// A number argument: integers stay integers; text is read as a number.
TVariant Number(const TVariant& value) {
    // Integers and floats pass unchanged; text that parses as an integer becomes one ("7" stays
    // whole); everything else, "2.5" included, goes through AsFloat.
    if (value.IsIntegral() || value.Type() == TVarType::Float)
        return value;
    if (value.Type() == TVarType::String) {
        if (auto i = ParseInteger(value.Text()))
            return TVariant(*i);
    }
    return TVariant(value.AsFloat());
}

} // namespace

void RegisterNumberRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "IntToStr", 1, 1,
                  [](TCall& c) { return TVariant(std::to_string(c.Int64(0))); });
    r.AddFunction("SysUtils", "IntToHex", 2, 2,
                  [](TCall& c) { return TVariant(HexDigits(c.Args[0], std::min(c.Int(1), 32))); });
    r.AddFunction("SysUtils", "StrToInt", 1, 1, [](TCall& c) { return TVariant(ToInteger(c.Args[0])); });
    r.AddFunction("SysUtils", "StrToIntDef", 2, 2, [](TCall& c) {
        // Only text falls back to the default; any other value converts through Int with no
        // default.
        if (c.Args[0].Type() == TVarType::String) {
            auto parsed = ParseInteger(c.Args[0].Text());
            return TVariant(parsed ? *parsed : c.Int(1));
        }
        return TVariant(c.Int(0));
    });
    r.AddFunction("SysUtils", "FloatToStr", 1, 1, [](TCall& c) { return TVariant(FloatToStr(c.Float(0))); });
    r.AddFunction("SysUtils", "StrToFloat", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() != TVarType::String)
            return TVariant(c.Float(0));
        auto parsed = ParseFloat(c.Args[0].Text());
        if (!parsed)
            NotValid(c.Args[0].Text(), "floating point value");
        return TVariant(*parsed);
    });
    r.AddFunction("SysUtils", "StrToFloatDef", 2, 2, [](TCall& c) {
        if (c.Args[0].Type() != TVarType::String)
            return TVariant(c.Float(0));
        auto parsed = ParseFloat(c.Args[0].Text());
        return TVariant(parsed ? *parsed : c.Float(1));
    });
    r.AddFunction("SysUtils", "FormatFloat", 2, 2,
                  [](TCall& c) { return TVariant(FormatFloat(c.Text(0), c.Float(1))); });
    r.AddFunction("System", "Abs", 1, 1, [](TCall& c) {
        TVariant n = Number(c.Args[0]);
        // The negation runs in 64 bits, so no signed 32-bit overflow occurs, and the result is
        // then narrowed back to 32 bits.
        if (n.Type() == TVarType::Integer)
            return TVariant(static_cast<std::int32_t>(
                static_cast<std::uint32_t>(n.Int() < 0 ? -static_cast<std::int64_t>(n.Int()) : n.Int())));
        if (n.Type() == TVarType::Int64) {
            // Low(Int64) has no positive counterpart in 64 bits, hence EIntOverflow.
            if (n.Int64() == INT64_MIN)
                throw TScriptFailure("Integer overflow", "EIntOverflow");
            return TVariant(n.Int64() < 0 ? -n.Int64() : n.Int64());
        }
        return TVariant(std::fabs(n.Float()));
    });
    r.AddFunction("System", "Int", 1, 1, [](TCall& c) { return TVariant(std::trunc(c.Float(0))); });
    // Frac keeps the sign of its argument: Frac(-2.75) is -0.75, since trunc moves toward zero.
    r.AddFunction("System", "Frac", 1, 1, [](TCall& c) {
        const double value = c.Float(0);
        return TVariant(value - std::trunc(value));
    });
    // Halves go to the even neighbour: Round(2.5) is 2, Round(3.5) is 4.
    r.AddFunction("System", "Round", 1, 1, [](TCall& c) { return WholeNumber(std::nearbyint(c.Float(0))); });
    // Truncates toward zero (Trunc(-2.7) is -2); WholeNumber raises EInvalidOp outside the Int64
    // range.
    r.AddFunction("System", "Trunc", 1, 1, [](TCall& c) { return WholeNumber(std::trunc(c.Float(0))); });
    // Builds the Max or Min body; the answer type follows the arguments: Integer for two Integers,
    // Int64 when both are whole but one is an Int64, else Float, so Max(3, 2.5) answers 3.0.
    auto extreme = [](bool max) {
        return [max](TCall& c) {
            TVariant a = Number(c.Args[0]), b = Number(c.Args[1]);
            if (a.Type() == TVarType::Integer && b.Type() == TVarType::Integer)
                return TVariant(max ? std::max(a.Int(), b.Int()) : std::min(a.Int(), b.Int()));
            if (a.IsIntegral() && b.IsIntegral()) {
                const std::int64_t x = a.AsInt64(), y = b.AsInt64();
                return TVariant(max ? std::max(x, y) : std::min(x, y));
            }
            const double x = a.AsFloat(), y = b.AsFloat();
            // When either value is NaN both comparisons are false and y, the second argument, is
            // answered.
            return TVariant(max ? (x > y ? x : y) : (x < y ? x : y));
        };
    };
    r.AddFunction("Math", "Max", 2, 2, extreme(true));
    r.AddFunction("Math", "Min", 2, 2, extreme(false));
    r.AddFunction("System", "Sqrt", 1, 1, [](TCall& c) {
        const double value = c.Float(0);
        // Negative values raise EInvalidOp instead of giving NaN; -0.0 passes because it does not
        // compare below zero.
        if (value < 0)
            InvalidOp();
        return TVariant(std::sqrt(value));
    });
    r.AddFunction("Math", "Power", 2, 2, [](TCall& c) {
        const double base = c.Float(0), exponent = c.Float(1);
        // Checked first, so Power(0, 0) is 1 and never reaches the zero-base test.
        if (exponent == 0)
            return TVariant(1.0);
        // A zero base with a negative exponent, e.g. Power(0, -1), would be a division by zero.
        if (base == 0 && exponent < 0)
            throw TScriptFailure("Floating point division by zero", "EZeroDivide");
        // A negative base needs a whole exponent: Power(-8, 2) is 64, Power(-8, 0.5) raises
        // EInvalidOp.
        if (base < 0 && exponent != std::trunc(exponent))
            InvalidOp();
        const double result = std::pow(base, exponent);
        // Any non-finite result, including one from a NaN argument, raises EOverflow.
        if (!std::isfinite(result))
            throw TScriptFailure("Floating point overflow", "EOverflow");
        return TVariant(result);
    });
}

} // namespace platform::script
