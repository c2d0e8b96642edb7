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

std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

bool IsOrdinal(const TVariant& v) {
    return v.Type() == TVarType::Integer || v.Type() == TVarType::Boolean || v.Type() == TVarType::Empty;
}

// A text operand next to a number becomes a number: an integer when it reads
// as one and the other side is ordinal, else a double; next to a date, a text
// that is no number is read as a date (and time).
TVariant AsNumber(const TVariant& v, const TVariant& other) {
    if (v.Type() == TVarType::String) {
        if (IsOrdinal(other))
            if (auto i = ParseInteger(v.Text()))
                return TVariant(*i);
        if (other.IsDate())
            return TVariant::FromDate(v.AsDateTime());
        return TVariant(v.AsFloat());
    }
    if (v.Type() == TVarType::Boolean || v.Type() == TVarType::Empty)
        return TVariant(v.AsInteger());
    if (v.IsNumeric())
        return v;
    ThrowConvertError(v.Type(), "Double");
}

[[noreturn]] void InvalidOperation() {
    throw TScriptFailure("Invalid variant operation");
}

TVariant Arithmetic(TOp op, const TVariant& l, const TVariant& r) {
    TVariant a = AsNumber(l, r);
    TVariant b = AsNumber(r, l);
    if (op == TOp::IntDiv || op == TOp::Mod) {
        std::int64_t x = a.AsInteger();
        std::int64_t y = b.AsInteger();
        if (y == 0)
            throw TScriptFailure("Division by zero", "EDivByZero");
        return TVariant(Wrap(op == TOp::IntDiv ? x / y : x % y));
    }
    if (op == TOp::Divide) {
        double y = b.AsFloat();
        if (y == 0)
            throw TScriptFailure("Floating point division by zero", "EZeroDivide");
        return TVariant(a.AsFloat() / y);
    }
    if ((a.IsDate() || b.IsDate()) && (op == TOp::Add || op == TOp::Sub)) {
        // A date moved by a number stays a date; two dates apart are days.
        double x = a.AsFloat(), y = b.AsFloat();
        if (op == TOp::Add)
            return TVariant::FromDate(x + y);
        if (a.IsDate() && b.IsDate())
            return TVariant(x - y);
        return TVariant::FromDate(x - y);
    }
    if (a.Type() == TVarType::Integer && b.Type() == TVarType::Integer) {
        std::int64_t x = a.Int(), y = b.Int();
        switch (op) {
        case TOp::Add:
            return TVariant(Wrap(x + y));
        case TOp::Sub:
            return TVariant(Wrap(x - y));
        case TOp::Mul:
            return TVariant(Wrap(x * y));
        default:
            break;
        }
    }
    double x = a.AsFloat(), y = b.AsFloat();
    switch (op) {
    case TOp::Add:
        return TVariant(x + y);
    case TOp::Sub:
        return TVariant(x - y);
    case TOp::Mul:
        return TVariant(x * y);
    default:
        InvalidOperation();
    }
}

bool IsLogical(const TVariant& v) {
    return v.Type() == TVarType::Boolean;
}

} // namespace

TVariant BinaryOperation(TOp op, const TVariant& left, const TVariant& right) {
    if (left.Type() == TVarType::Null || right.Type() == TVarType::Null) {
        if (op == TOp::Eq || op == TOp::Ne)
            return TVariant((left.Type() == right.Type()) == (op == TOp::Eq));
        if (op >= TOp::Lt && op <= TOp::Ge)
            return TVariant(false);
        return TVariant::Null();
    }
    switch (op) {
    case TOp::Add:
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
        return Arithmetic(op, left, right);
    case TOp::Sub:
    case TOp::Mul:
    case TOp::Divide:
    case TOp::IntDiv:
    case TOp::Mod:
        return Arithmetic(op, left, right);
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
        if (IsLogical(left) && IsLogical(right)) {
            bool a = left.Bool(), b = right.Bool();
            return TVariant(op == TOp::And ? (a && b) : op == TOp::Or ? (a || b) : (a != b));
        } else {
            std::int32_t a = AsNumber(left, right).AsInteger();
            std::int32_t b = AsNumber(right, left).AsInteger();
            return TVariant(op == TOp::And ? (a & b) : op == TOp::Or ? (a | b) : (a ^ b));
        }
    case TOp::Shl:
    case TOp::Shr: {
        auto a = static_cast<std::uint32_t>(AsNumber(left, right).AsInteger());
        unsigned count = static_cast<unsigned>(AsNumber(right, left).AsInteger()) & 31u;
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

TVariant UnaryOperation(TOp op, const TVariant& operand) {
    if (operand.Type() == TVarType::Null)
        return operand;
    if (op == TOp::Not) {
        if (operand.Type() == TVarType::Boolean)
            return TVariant(!operand.Bool());
        return TVariant(~AsNumber(operand, TVariant(0)).AsInteger());
    }
    TVariant n = AsNumber(operand, TVariant(0));
    if (n.Type() == TVarType::Integer)
        return TVariant(Wrap(-static_cast<std::int64_t>(n.Int())));
    if (n.IsDate())
        return TVariant::FromDate(-n.DateValue());
    return TVariant(-n.AsFloat());
}

bool ValuesEqual(const TVariant& left, const TVariant& right) {
    if (left.Type() == TVarType::Array || right.Type() == TVarType::Array) {
        // A dynamic array equals nil when empty, and another array when they
        // are the same array.
        auto isNil = [](const TVariant& v) {
            return v.IsEmpty() || (v.Type() == TVarType::Object && !v.IsDeadObject() && !v.AsObject());
        };
        if (left.Type() == TVarType::Array && right.Type() == TVarType::Array)
            return &left.ArrayObject() == &right.ArrayObject();
        const TVariant& array = left.Type() == TVarType::Array ? left : right;
        if (isNil(left.Type() == TVarType::Array ? right : left))
            return array.AsArray().empty();
        InvalidOperation();
    }
    bool leftObject = left.Type() == TVarType::Object, rightObject = right.Type() == TVarType::Object;
    if (leftObject || rightObject) {
        if ((leftObject || left.IsEmpty()) && (rightObject || right.IsEmpty())) {
            auto id = [](const TVariant& v) -> const void* {
                if (v.IsDeadObject())
                    return &v; // a freed object equals nothing else
                return v.AsObject();
            };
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
    bool leftText = left.Type() == TVarType::String || left.IsEmpty();
    bool rightText = right.Type() == TVarType::String || right.IsEmpty();
    if (leftText && rightText && !(left.IsEmpty() && right.IsEmpty()))
        return core::CompareText(left.IsEmpty() ? std::string_view() : std::string_view(left.Text()),
                                 right.IsEmpty() ? std::string_view() : std::string_view(right.Text()));
    if (left.Type() == TVarType::Boolean && right.Type() == TVarType::Boolean)
        return static_cast<int>(left.Bool()) - static_cast<int>(right.Bool());
    TVariant a = AsNumber(left, right);
    TVariant b = AsNumber(right, left);
    if (a.Type() == TVarType::Integer && b.Type() == TVarType::Integer)
        return a.Int() < b.Int() ? -1 : a.Int() > b.Int() ? 1 : 0;
    double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace platform::script
