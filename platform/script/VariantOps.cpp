/*
 * Implements the script's operators on variants. BinaryOperation deals with Null first, then
 * dispatches by operator: text joining, Arithmetic for the numeric operators, logical or bitwise
 * and/or/xor, shifts, and comparisons through ValuesEqual and CompareValues. Before any numeric
 * work, AsNumber converts each operand while looking at the other one, so text, Booleans and Empty
 * take the reading their partner calls for. Integer results narrow back to Integer when they fit,
 * unless an Int64 operand was involved, and floating results pass through CheckedFloat, which
 * turns NaN and infinity into script failures.
 */
#include "platform/script/VariantOps.h"

#include "core/Text.h"
#include "platform/script/NumberText.h"
#include "platform/script/RunBounds.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"

#include <cmath>
#include <cstdint>

namespace platform::script {
namespace {

[[noreturn]] void IntegerOverflow() {
    throw TScriptFailure("Integer overflow", "EIntOverflow");
}

// Empty and Boolean count as ordinal because AsNumber turns them into integers.
bool IsOrdinal(const TVariant& v) {
    return v.IsIntegral() || v.Type() == TVarType::Boolean || v.Type() == TVarType::Empty;
}

// An integer result: Int64 when an operand was one, else Integer while it
// fits 32 bits and Int64 beyond.
TVariant IntegerResult(std::int64_t value, bool wide) {
    // wide forces Int64 even for a small value, so an Int64 plus an Integer stays Int64.
    return wide ? TVariant(value) : TVariant::Integral(value);
}

bool EitherInt64(const TVariant& a, const TVariant& b) {
    return a.Type() == TVarType::Int64 || b.Type() == TVarType::Int64;
}

// +, - and * on two integers; beyond 64 bits is EIntOverflow, or the low 64
// bits when the arithmetic wraps.
TVariant IntegerArithmetic(TOp op, const TVariant& a, const TVariant& b, TOverflow mode) {
    // Both sides are already integral here. The GCC/Clang overflow builtins store the wrapped
    // two's-complement result in r even on overflow, and the wrapping mode returns that value.
    const std::int64_t x = a.AsInt64(), y = b.AsInt64();
    std::int64_t r = 0;
    const bool overflow = op == TOp::Add   ? __builtin_add_overflow(x, y, &r)
                          : op == TOp::Sub ? __builtin_sub_overflow(x, y, &r)
                                           : __builtin_mul_overflow(x, y, &r);
    if (overflow && mode == TOverflow::Raise)
        IntegerOverflow();
    // Example: 2147483647 + 1 gives 2147483648, which leaves 32 bits and so becomes Int64.
    return IntegerResult(r, EitherInt64(a, b));
}

// A text operand next to a number becomes a number: an integer when it reads
// as one and the other side is ordinal, else a double; next to a date, a text
// that is no number is read as a date (and time).
TVariant AsNumber(const TVariant& v, const TVariant& other) {
    if (v.Type() == TVarType::String) {
        // Example: "12" next to 3 becomes Integer 12, but next to 3.5 it becomes the double 12.0.
        if (IsOrdinal(other))
            if (auto i = ParseInteger(v.Text()))
                return TVariant(*i);
        // Next to a date even numeric text becomes a date, through AsDateTime.
        if (other.IsDate())
            return TVariant::FromDate(v.AsDateTime());
        return TVariant(v.AsFloat());
    }
    if (v.Type() == TVarType::Boolean || v.Type() == TVarType::Empty)
        return TVariant(v.AsInteger());
    if (v.IsNumeric())
        return v;
    // Objects and arrays reach this line and raise.
    ThrowConvertError(v.Type(), "Double");
}

[[noreturn]] void InvalidOperation() {
    throw TScriptFailure("Invalid variant operation");
}

// Each operand is converted against the other, so how a text operand is read depends on its
// partner.
TVariant Arithmetic(TOp op, const TVariant& l, const TVariant& r, TOverflow overflow) {
    TVariant a = AsNumber(l, r);
    TVariant b = AsNumber(r, l);
    if (op == TOp::IntDiv || op == TOp::Mod) {
        const bool wide = EitherInt64(a, b);
        // Without an Int64 operand both sides go through AsInteger, so a double is rounded first:
        // 7.6 div 2 reads as 8 div 2 and gives 4.
        std::int64_t x = wide ? a.AsInt64() : a.AsInteger();
        std::int64_t y = wide ? b.AsInt64() : b.AsInteger();
        if (y == 0)
            throw TScriptFailure("Division by zero", "EDivByZero");
        if (y == -1) { // the one quotient that can leave 64 bits
            // x mod -1 is always 0. x div -1 is -x, except for INT64_MIN, whose negation leaves 64
            // bits; returning early also keeps INT64_MIN / -1, which C++ leaves undefined, from
            // being evaluated. For 32-bit operands, -2147483648 div -1 becomes Int64 2147483648.
            if (op == TOp::Mod)
                return IntegerResult(0, wide);
            if (x == INT64_MIN)
                IntegerOverflow();
            return IntegerResult(-x, wide);
        }
        // C++ division truncates toward zero, and the remainder takes the sign of the dividend: -7
        // div 2 = -3 and -7 mod 2 = -1.
        return IntegerResult(op == TOp::IntDiv ? x / y : x % y, wide);
    }
    if (op == TOp::Divide) {
        double x = a.AsFloat(), y = b.AsFloat();
        // 0 / 0 is not caught here: its NaN reaches CheckedFloat and raises EInvalidOp. A nonzero
        // value over zero raises EZeroDivide.
        if (y == 0 && x != 0)
            throw TScriptFailure("Floating point division by zero", "EZeroDivide");
        return TVariant(CheckedFloat(x / y));
    }
    if ((a.IsDate() || b.IsDate()) && (op == TOp::Add || op == TOp::Sub)) {
        // A date moved by a number stays a date; two dates apart are days.
        double x = a.AsFloat(), y = b.AsFloat();
        if (op == TOp::Add)
            return TVariant::FromDate(CheckedFloat(x + y));
        if (a.IsDate() && b.IsDate())
            return TVariant(CheckedFloat(x - y));
        // A date minus a number, or a number minus a date, stays a date.
        return TVariant::FromDate(CheckedFloat(x - y));
    }
    // Only +, - and * stay integer, because div and mod return above and / always gives a double.
    if (a.IsIntegral() && b.IsIntegral() && (op == TOp::Add || op == TOp::Sub || op == TOp::Mul))
        return IntegerArithmetic(op, a, b, overflow);
    double x = a.AsFloat(), y = b.AsFloat();
    switch (op) {
    case TOp::Add:
        return TVariant(CheckedFloat(x + y));
    case TOp::Sub:
        return TVariant(CheckedFloat(x - y));
    case TOp::Mul:
        return TVariant(CheckedFloat(x * y));
    default:
        InvalidOperation();
    }
}

bool IsLogical(const TVariant& v) {
    return v.Type() == TVarType::Boolean;
}

} // namespace

double CheckedFloat(double value) {
    // Example: 1e308 * 10 gives infinity and raises EOverflow.
    if (std::isnan(value))
        throw TScriptFailure("Invalid floating point operation", "EInvalidOp");
    if (std::isinf(value))
        throw TScriptFailure("Floating point overflow", "EOverflow");
    return value;
}

TVariant BinaryOperation(TOp op, const TVariant& left, const TVariant& right, TOverflow overflow) {
    // Null = Null is true and Null <> 5 is true. The four orderings are false, and every other
    // operator yields Null.
    if (left.Type() == TVarType::Null || right.Type() == TVarType::Null) {
        if (op == TOp::Eq || op == TOp::Ne)
            return TVariant((left.Type() == right.Type()) == (op == TOp::Eq));
        if (op >= TOp::Lt && op <= TOp::Ge)
            return TVariant(false);
        return TVariant::Null();
    }
    switch (op) {
    case TOp::Add:
        // Joining needs both sides to be text or Empty, with at least one of them text, and Empty
        // acts as "". Two Empties go to Arithmetic and give Integer 0. The joined length goes to
        // CheckTextLength before the string is built.
        if ((left.Type() == TVarType::String || left.IsEmpty()) &&
            (right.Type() == TVarType::String || right.IsEmpty()) && !(left.IsEmpty() && right.IsEmpty())) {
            std::size_t size =
                (left.IsEmpty() ? 0 : left.Text().size()) + (right.IsEmpty() ? 0 : right.Text().size());
            CheckTextLength(size);
            std::string joined = left.IsEmpty() ? std::string() : left.Text();
            if (!right.IsEmpty())
                joined += right.Text();
            return TVariant(std::move(joined));
        }
        // Text next to a number is added as a number, not joined.
        return Arithmetic(op, left, right, overflow);
    case TOp::Sub:
    case TOp::Mul:
    case TOp::Divide:
    case TOp::IntDiv:
    case TOp::Mod:
        return Arithmetic(op, left, right, overflow);
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
        // Only two Booleans are combined logically. A Boolean next to a number becomes -1 or 0 and
        // is combined bitwise, so True and 6 gives 6.
        if (IsLogical(left) && IsLogical(right)) {
            bool a = left.Bool(), b = right.Bool();
            return TVariant(op == TOp::And ? (a && b) : op == TOp::Or ? (a || b) : (a != b));
        } else {
            TVariant x = AsNumber(left, right), y = AsNumber(right, left);
            if (EitherInt64(x, y)) {
                std::int64_t a = x.AsInt64(), b = y.AsInt64();
                return TVariant(op == TOp::And ? (a & b) : op == TOp::Or ? (a | b) : (a ^ b));
            }
            std::int32_t a = x.AsInteger(), b = y.AsInteger();
            return TVariant(op == TOp::And ? (a & b) : op == TOp::Or ? (a | b) : (a ^ b));
        }
    case TOp::Shl:
    case TOp::Shr: {
        TVariant x = AsNumber(left, right);
        // The count is cast to unsigned and then masked to the operand's width. A count of 33 on
        // an Integer shifts by 1, and -1 becomes 31.
        unsigned count = static_cast<unsigned>(AsNumber(right, left).AsInteger());
        if (x.Type() == TVarType::Int64) {
            auto a = static_cast<std::uint64_t>(x.Int64());
            count &= 63u;
            return TVariant(static_cast<std::int64_t>(op == TOp::Shl ? a << count : a >> count));
        }
        auto a = static_cast<std::uint32_t>(x.AsInteger());
        count &= 31u;
        // The shift is on unsigned bits, so Shr brings in zeros: -8 shr 1 gives 2147483644.
        return TVariant(static_cast<std::int32_t>(op == TOp::Shl ? a << count : a >> count));
    }
    case TOp::Eq:
        return TVariant(ValuesEqual(left, right));
    case TOp::Ne:
        return TVariant(!ValuesEqual(left, right));
    case TOp::Lt:
        return TVariant(CompareValues(left, right) < 0);
    case TOp::Gt:
        return TVariant(CompareValues(left, right) > 0);
    case TOp::Le:
        return TVariant(CompareValues(left, right) <= 0);
    case TOp::Ge:
        return TVariant(CompareValues(left, right) >= 0);
    default:
        InvalidOperation();
    }
}

TVariant UnaryOperation(TOp op, const TVariant& operand, TOverflow overflow) {
    // Null comes back unchanged for both Neg and Not.
    if (operand.Type() == TVarType::Null)
        return operand;
    if (op == TOp::Not) {
        if (operand.Type() == TVarType::Boolean)
            return TVariant(!operand.Bool());
        // TVariant(0) is ordinal, so text next to it reads as an integer where it can.
        TVariant n = AsNumber(operand, TVariant(0));
        if (n.Type() == TVarType::Int64)
            return TVariant(~n.Int64());
        return TVariant(~n.AsInteger());
    }
    TVariant n = AsNumber(operand, TVariant(0));
    if (n.Type() == TVarType::Integer)
        return TVariant::Integral(-static_cast<std::int64_t>(n.Int()));
    if (n.Type() == TVarType::Int64) {
        if (n.Int64() == INT64_MIN) {
            if (overflow == TOverflow::Raise)
                IntegerOverflow();
            return n; // the low 64 bits of 2^63
        }
        return TVariant(-n.Int64());
    }
    if (n.IsDate())
        return TVariant::FromDate(-n.DateValue());
    return TVariant(-n.AsFloat());
}

bool ValuesEqual(const TVariant& left, const TVariant& right) {
    if (left.Type() == TVarType::Array || right.Type() == TVarType::Array) {
        // A dynamic array equals nil when empty, and another array when they
        // are the same array.
        auto isNil = [](const TVariant& v) {
            // Only Empty or a live nil object counts as nil. A freed object is checked first, so
            // AsObject is never asked to raise.
            return v.IsEmpty() || (v.Type() == TVarType::Object && !v.IsDeadObject() && !v.AsObject());
        };
        if (left.Type() == TVarType::Array && right.Type() == TVarType::Array)
            return &left.ArrayObject() == &right.ArrayObject();
        const TVariant& array = left.Type() == TVarType::Array ? left : right;
        if (isNil(left.Type() == TVarType::Array ? right : left))
            return array.AsArray().empty();
        // An array next to anything other than nil raises rather than giving false.
        InvalidOperation();
    }
    bool leftObject = left.Type() == TVarType::Object, rightObject = right.Type() == TVarType::Object;
    if (leftObject || rightObject) {
        // An object equals only another object or Empty. Next to a number or text it is unequal,
        // and nothing raises.
        if ((leftObject || left.IsEmpty()) && (rightObject || right.IsEmpty())) {
            auto id = [](const TVariant& v) -> const void* {
                if (v.IsDeadObject())
                    return &v; // a freed object equals nothing else
                return v.AsObject();
            };
            // Empty and a live nil both map to nullptr, so they are equal. A freed object maps to
            // the address of its own variant.
            return id(left) == id(right);
        }
        return false;
    }
    return CompareValues(left, right) == 0;
}

int CompareValues(const TVariant& left, const TVariant& right) {
    if (left.Type() == TVarType::Object || right.Type() == TVarType::Object ||
        left.Type() == TVarType::Array || right.Type() == TVarType::Array)
        InvalidOperation();
    // Empty counts as text, so it compares like "" against a string. Two Empties fall through to
    // the numbers and compare equal as 0.
    bool leftText = left.Type() == TVarType::String || left.IsEmpty();
    bool rightText = right.Type() == TVarType::String || right.IsEmpty();
    if (leftText && rightText && !(left.IsEmpty() && right.IsEmpty()))
        return core::CompareText(left.IsEmpty() ? std::string_view() : std::string_view(left.Text()),
                                 right.IsEmpty() ? std::string_view() : std::string_view(right.Text()));
    if (left.Type() == TVarType::Boolean && right.Type() == TVarType::Boolean)
        return static_cast<int>(left.Bool()) - static_cast<int>(right.Bool());
    // Text next to a number is compared as a number: "10" against 9 gives 1, not a text order.
    TVariant a = AsNumber(left, right);
    TVariant b = AsNumber(right, left);
    if (a.IsIntegral() && b.IsIntegral()) {
        const std::int64_t x = a.AsInt64(), y = b.AsInt64();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Once a double is involved, an Int64 goes through AsFloat, and above 2^53 that conversion can
    // round.
    double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace platform::script
