/*
 * Implements TVariant's constructors and conversions. Each value lives in one std::variant whose
 * alternative order matches TVarType, so Type() reads the index and needs no separate tag. The As…
 * methods switch on that type and send every case they cannot convert to ThrowConvertError.
 * Objects are held through weak handles, so a variant can outlive its object and AsObject then
 * raises. Arrays are held by shared_ptr, so copies of a variant share one array; TakeLastArray and
 * ArrayHeldBy read that share count.
 */
#include "platform/script/Variant.h"

#include "core/Rounding.h"
#include "core/Text.h"
#include "platform/script/NumberText.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/routines/DateTime.h"

#include <cmath>
#include <cstdint>

namespace platform::script {

// The source type goes through TypeName, so a Float source reads as "Double" in the message.
void ThrowConvertError(TVarType from, const char* to) {
    throw TScriptFailure(std::string("Could not convert variant of type (") + TVariant::TypeName(from) +
                             ") into type (" + to + ")",
                         "EVariantError");
}

const char* TVariant::TypeName(TVarType type) noexcept {
    switch (type) {
    case TVarType::Empty:
        return "Empty";
    case TVarType::Null:
        return "Null";
    case TVarType::Integer:
        return "Integer";
    case TVarType::Float:
        // Float is named "Double", the same target name AsFloat passes to ThrowConvertError.
        return "Double";
    case TVarType::Boolean:
        return "Boolean";
    case TVarType::String:
        return "String";
    case TVarType::Object:
        return "Object";
    case TVarType::Array:
        return "Array";
    case TVarType::Date:
        return "Date";
    case TVarType::Int64:
        return "Int64";
    }
    // Reached only for a value outside the enum, since every enumerator returns above.
    return "Unknown";
}

TVariant TVariant::Object(const TScriptObject* object) {
    TVariant v;
    ObjectRef ref;
    // With nullptr the ref keeps its defaults, an empty handle and nil set, which AsObject and
    // IsDeadObject read as nil rather than as a freed object.
    if (object) {
        ref.handle = object->Handle();
        ref.nil = false;
    }
    v.value_ = std::move(ref);
    return v;
}

TVariant TVariant::Array(TVariantArray items) {
    auto array = std::make_shared<TScriptArray>();
    array->Items = std::move(items);
    return FromArray(std::move(array));
}

TVariant TVariant::FromDate(double dateTime) {
    TVariant v;
    v.value_ = DateTag{dateTime};
    return v;
}

// Example: 3000000000 is above INT32_MAX (2147483647), so it stays an Int64 variant, while -5
// becomes an Integer.
TVariant TVariant::Integral(std::int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX)
        return TVariant(static_cast<std::int32_t>(value));
    return TVariant(value);
}

TVariant TVariant::FromArray(std::shared_ptr<TScriptArray> array) {
    // Charge is called with the item count on every array wrapped here, including those that Array
    // builds.
    array->Charge(array->Items.size());
    TVariant v;
    v.value_ = std::move(array);
    return v;
}

std::int32_t TVariant::AsInteger() const {
    switch (Type()) {
    case TVarType::Empty:
        return 0;
    case TVarType::Integer:
        return Int();
    case TVarType::Int64:
        // Going through uint32_t takes the two's-complement low word: 4294967297 (2^32 + 1)
        // becomes 1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Int64()));
    case TVarType::Boolean:
        // True converts to -1, with all bits set, not to 1.
        return Bool() ? -1 : 0;
    case TVarType::Float:
    case TVarType::Date: {
        // nearbyint follows the current rounding mode, which is round-half-to-even by default, so
        // 2.5 gives 2 and 3.5 gives 4. The negated range test also rejects NaN.
        double d = std::nearbyint(AsFloat());
        if (!(d >= -2147483648.0 && d <= 2147483647.0))
            ThrowConvertError(Type(), "Integer");
        return static_cast<std::int32_t>(d);
    }
    case TVarType::String: {
        // Integer syntax is tried first. A text that reads only as a float is rounded like a
        // double, and one outside 32 bits or unreadable falls through to the error.
        if (auto i = ParseInteger(Text()))
            return *i;
        if (auto d = ParseFloat(Text())) {
            double r = std::nearbyint(*d);
            if (r >= -2147483648.0 && r <= 2147483647.0)
                return static_cast<std::int32_t>(r);
        }
        break;
    }
    default:
        break;
    }
    ThrowConvertError(Type(), "Integer");
}

std::int64_t TVariant::AsInt64() const {
    // Doubles from -2^63 up to (not including) 2^63 fit.
    constexpr double limit = 9223372036854775808.0;
    switch (Type()) {
    case TVarType::Empty:
    case TVarType::Integer:
    case TVarType::Boolean:
        // These three already fit 32 bits, so AsInteger converts them.
        return AsInteger();
    case TVarType::Int64:
        return Int64();
    case TVarType::Float:
    case TVarType::Date: {
        double d = std::nearbyint(AsFloat());
        if (!(d >= -limit && d < limit))
            ThrowConvertError(Type(), "Int64");
        return static_cast<std::int64_t>(d);
    }
    case TVarType::String: {
        if (auto i = ParseInt64(Text()))
            return *i;
        if (auto d = ParseFloat(Text())) {
            double r = std::nearbyint(*d);
            if (r >= -limit && r < limit)
                return static_cast<std::int64_t>(r);
        }
        break;
    }
    default:
        break;
    }
    ThrowConvertError(Type(), "Int64");
}

double TVariant::AsFloat() const {
    switch (Type()) {
    case TVarType::Empty:
        return 0;
    case TVarType::Integer:
        return Int();
    case TVarType::Int64:
        return static_cast<double>(Int64());
    case TVarType::Float:
        return Float();
    case TVarType::Date:
        return DateValue();
    case TVarType::Boolean:
        return Bool() ? -1 : 0;
    case TVarType::String:
        // Float syntax is tried before integer syntax here, the reverse of the order in AsInteger.
        if (auto d = ParseFloat(Text()))
            return *d;
        if (auto i = ParseInteger(Text()))
            return *i;
        break;
    default:
        break;
    }
    ThrowConvertError(Type(), "Double");
}

double TVariant::AsDateTime() const {
    // A text that reads as a number is taken as a date-time number. Only other text is parsed as a
    // date, so "45000" gives 45000.0.
    if (Type() == TVarType::String && !ParseFloat(Text()) && !ParseInteger(Text())) {
        if (auto dateTime = ParseDateTime(Text()))
            return *dateTime;
        ThrowConvertError(Type(), "Date");
    }
    return AsFloat();
}

bool TVariant::AsBoolean() const {
    switch (Type()) {
    case TVarType::Empty:
        return false;
    case TVarType::Integer:
        return Int() != 0;
    case TVarType::Int64:
        return Int64() != 0;
    case TVarType::Float:
        return Float() != 0;
    case TVarType::Date:
        return DateValue() != 0;
    case TVarType::Boolean:
        return Bool();
    case TVarType::String:
        // True and False match after trimming, through SameText. Any other text must pass
        // ParseFloat, and a nonzero value means true.
        if (core::SameText(core::Trim(Text()), "True"))
            return true;
        if (core::SameText(core::Trim(Text()), "False"))
            return false;
        if (auto d = ParseFloat(Text()))
            return *d != 0;
        break;
    default:
        break;
    }
    ThrowConvertError(Type(), "Boolean");
}

std::string TVariant::AsText() const {
    switch (Type()) {
    case TVarType::Empty:
        return {};
    case TVarType::Integer:
        return std::to_string(Int());
    case TVarType::Int64:
        return std::to_string(Int64());
    case TVarType::Float:
        return FloatToStr(Float());
    case TVarType::Date:
        return FormatDateTime("c", DateValue());
    case TVarType::Boolean:
        return Bool() ? "True" : "False";
    case TVarType::String:
        return Text();
    // Null, Object and Array all reach the error here. Null does not become empty text.
    default:
        break;
    }
    ThrowConvertError(Type(), "String");
}

TScriptObject* TVariant::AsObject() const {
    if (Type() == TVarType::Empty)
        return nullptr;
    if (Type() != TVarType::Object)
        ThrowConvertError(Type(), "Object");
    const auto& ref = std::get<ObjectRef>(value_);
    if (ref.nil)
        return nullptr;
    // Locking the weak handle tells a freed object from nil. The lock holds the object only until
    // this call returns.
    auto token = ref.handle.lock();
    if (!token)
        throw TScriptFailure("Object has been freed");
    return *token;
}

bool TVariant::IsDeadObject() const {
    if (Type() != TVarType::Object)
        return false;
    const auto& ref = std::get<ObjectRef>(value_);
    // A nil ref has an empty handle, and expired() is true for that too. The nil flag keeps nil
    // from reading as dead.
    return !ref.nil && ref.handle.expired();
}

const TVariantArray& TVariant::AsArray() const {
    return ArrayObject().Items;
}

std::shared_ptr<TScriptArray> TVariant::TakeLastArray() {
    auto* held = std::get_if<std::shared_ptr<TScriptArray>>(&value_);
    // A count of 1 means no other shared_ptr holds the array, so moving it out affects no other
    // variant. A shared array stays in place.
    if (!held || held->use_count() != 1)
        return nullptr;
    std::shared_ptr<TScriptArray> array = std::move(*held);
    value_ = std::monostate{};
    return array;
}

bool TVariant::ArrayHeldBy(long holders) const {
    const auto* held = std::get_if<std::shared_ptr<TScriptArray>>(&value_);
    // use_count counts every shared_ptr to the array. A variant of another kind gives false.
    return held && held->use_count() <= holders;
}

TScriptArray& TVariant::ArrayObject() const {
    // Checking the type first makes a wrong kind raise EVariantError instead of
    // std::bad_variant_access.
    if (Type() != TVarType::Array)
        ThrowConvertError(Type(), "Array");
    return *std::get<std::shared_ptr<TScriptArray>>(value_);
}

} // namespace platform::script
