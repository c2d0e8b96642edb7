#pragma once
// The value every script expression yields: a variant holding nothing
// (unassigned), Null, a 32-bit integer, a double, a Boolean, 8-bit text, an
// object handle, an array (see ScriptArray.h), a date (the class library's
// TDateTime: days since 30 December 1899, the time of day as the fraction) or
// a 64-bit integer (varInt64).
#include "platform/script/ScriptObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::script {

enum class TVarType : std::uint8_t {
    Empty,
    Null,
    Integer,
    Float,
    Boolean,
    String,
    Object,
    Array,
    Date,
    Int64
};

class TVariant;
class TScriptArray;
using TVariantArray = std::vector<TVariant>;

class TVariant {
public:
    TVariant() = default;
    TVariant(std::int32_t value) : value_(value) {}
    // An Int64 variant, whatever the value (long and long long alike).
    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && sizeof(T) == 8) TVariant(T value)
        : value_(static_cast<std::int64_t>(value)) {}
    TVariant(double value) : value_(value) {}
    TVariant(bool value) : value_(value) {}
    TVariant(std::string value) : value_(std::move(value)) {}
    TVariant(const char* value) : value_(std::string(value)) {}

    static TVariant Null() {
        TVariant v;
        v.value_ = NullTag{};
        return v;
    }
    // An object value; nullptr gives nil.
    static TVariant Object(const TScriptObject* object);
    static TVariant Nil() { return Object(nullptr); }
    // An open array of items (what [a, b] builds), indexed from 0.
    static TVariant Array(TVariantArray items);
    static TVariant FromArray(std::shared_ptr<TScriptArray> array);
    // A date variant (varDate) holding a date-time value.
    static TVariant FromDate(double dateTime);
    // A whole number as an Integer variant when it fits 32 bits, else as an
    // Int64 one: what integer arithmetic answers.
    static TVariant Integral(std::int64_t value);

    TVarType Type() const noexcept { return static_cast<TVarType>(value_.index()); }
    bool IsEmpty() const noexcept { return Type() == TVarType::Empty; }
    // Integers, doubles and dates: the values that take part in arithmetic as numbers.
    bool IsNumeric() const noexcept {
        return IsIntegral() || Type() == TVarType::Float || Type() == TVarType::Date;
    }
    // Integer or Int64.
    bool IsIntegral() const noexcept { return Type() == TVarType::Integer || Type() == TVarType::Int64; }
    bool IsDate() const noexcept { return Type() == TVarType::Date; }

    // Conversions as the class library's variants make them (a date reads as
    // its date-time number, and as text as DateTimeToStr writes it); a value
    // that does not fit raises EVariantError "Could not convert variant of
    // type (%s) into type (%s)".
    // An Int64 beyond 32 bits keeps its low 32 bits, as the class library's
    // Int64 to Integer conversion does.
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    // The value as a date-time number: numbers as they are, a text read as a
    // number or else as a date and time (StrToDateTime's reading).
    double AsDateTime() const;
    std::string AsText() const;
    // The object held: nullptr for nil (and for Empty); an expired handle or
    // a value of another kind raises.
    TScriptObject* AsObject() const;
    const TVariantArray& AsArray() const;
    // The array held, shared with every variant that holds it; other kinds raise.
    TScriptArray& ArrayObject() const;

    // Direct access when the type is known.
    std::int32_t Int() const { return std::get<std::int32_t>(value_); }
    std::int64_t Int64() const { return std::get<std::int64_t>(value_); }
    double Float() const { return std::get<double>(value_); }
    double DateValue() const { return std::get<DateTag>(value_).Value; }
    bool Bool() const { return std::get<bool>(value_); }
    const std::string& Text() const { return std::get<std::string>(value_); }
    std::string& Text() { return std::get<std::string>(value_); }

    // The array held when this variant is its last holder, taken out (the
    // variant is left Empty); else nullptr. For taking nested arrays apart.
    std::shared_ptr<TScriptArray> TakeLastArray();
    // True when the array held is held by no more than holders variants.
    bool ArrayHeldBy(long holders) const;

    // True when an object value holds an object that has since been freed.
    bool IsDeadObject() const;

    // The type's name as conversion messages give it ("Integer", "String"...).
    const char* TypeName() const noexcept { return TypeName(Type()); }
    static const char* TypeName(TVarType type) noexcept;

private:
    struct NullTag {};
    struct DateTag {
        double Value = 0;
    };
    struct ObjectRef {
        std::weak_ptr<TScriptObject*> handle;
        bool nil = true;
    };
    std::variant<std::monostate, NullTag, std::int32_t, double, bool, std::string, ObjectRef,
                 std::shared_ptr<TScriptArray>, DateTag, std::int64_t>
        value_;
};

// The conversion failure of a variant, in the class library's words: an
// EVariantError.
[[noreturn]] void ThrowConvertError(TVarType from, const char* to);

} // namespace platform::script
