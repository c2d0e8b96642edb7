#pragma once
// Arrays of scripts: static arrays (array[1..10] of Integer) with their own
// bounds and a copy for every variable, dynamic arrays (array of string) that
// variables share until SetLength gives one its own, and the open arrays that
// [a, b, c] builds (the argument list of Format).
#include "platform/script/RunBounds.h"
#include "platform/script/Variant.h"

#include <cstdint>
#include <memory>

namespace platform::script {

// The declared type of a variable: it decides the start value and what an
// assignment converts to. Integer is also LongInt, Cardinal also LongWord;
// Float is every floating-point type but Currency, which keeps four decimals.
enum class TDeclType : std::uint8_t {
    Variant,
    Integer,
    Float,
    Boolean,
    String,
    Object,
    Array,
    Date,
    Int64,
    Byte,
    ShortInt,
    Word,
    SmallInt,
    Cardinal,
    Currency
};

struct TArrayType;

struct TTypeSpec {
    TDeclType Kind = TDeclType::Variant;
    std::shared_ptr<const TArrayType> Array; // for Kind Array
};

struct TArrayType {
    bool Dynamic = true; // array of T; else array[Low..High] of T
    bool Open = false;   // a parameter "array of T": takes a copy of any array
    std::int32_t Low = 0;
    std::int32_t High = -1;
    bool CharacterIndex = false; // array['a'..'z'] of T: indexed by characters
    TTypeSpec Element;
};

class TArrayBudget;

class TScriptArray {
public:
    // A new array counts its items against the budget of the run building it.
    TScriptArray();
    // Arrays held only by this one are taken apart one after another, so a
    // deep chain of nested arrays never recurses.
    ~TScriptArray();
    TScriptArray(const TScriptArray&) = delete;
    TScriptArray& operator=(const TScriptArray&) = delete;

    std::shared_ptr<const TArrayType> Type; // null for an open array built by [...]
    std::int32_t Low = 0;
    TVariantArray Items;

    std::int32_t High() const { return Low + static_cast<std::int32_t>(Items.size()) - 1; }
    bool IsStatic() const { return Type && !Type->Dynamic; }
    bool HasCharacterIndex() const { return Type && Type->CharacterIndex; }
    // A bound as a script sees it: a character for an array indexed by characters.
    TVariant Bound(std::int32_t index) const;
    // The item at a script index; "Range check error" outside the bounds.
    TVariant& At(std::int32_t index);

    // Counts count items for this array in the run's budget, before they are
    // added (or after some were taken away); raises EOutOfMemory when the
    // arrays of the run would hold more than MaxArrayItems together.
    // TVariant::FromArray counts what an array holds when it becomes a value.
    void Charge(std::size_t count);

private:
    std::shared_ptr<TArrayBudget> budget_;
    std::size_t charged_ = 0;
};

// While it lives, the arrays built on this thread count against a budget of
// their own: one for each run.
class TArrayBudgetScope {
public:
    TArrayBudgetScope();
    ~TArrayBudgetScope();
    TArrayBudgetScope(const TArrayBudgetScope&) = delete;
    TArrayBudgetScope& operator=(const TArrayBudgetScope&) = delete;

private:
    std::shared_ptr<TArrayBudget> saved_;
};

// An index as a number: a character (a text of one) by its code, a Boolean
// as 0 or 1, anything else as an integer (an Int64 beyond 32 bits is out of
// every array's range: "Range check error").
std::int32_t OrdinalIndex(const TVariant& index);

// The start value of a variable of a declared type.
TVariant InitialValue(const TTypeSpec& type);
// A value converted for a variable of a declared type, as an assignment makes
// it: static arrays are copied, dynamic arrays shared, other values converted
// as the class library's variants convert them.
TVariant CoerceValue(const TTypeSpec& type, TVariant value);
// A dynamic array of type with count start items (count within MaxArrayItems).
TVariant NewArray(const std::shared_ptr<const TArrayType>& type, std::size_t count);
// A copy of an array value: its items, and nested static arrays, copied.
TVariant CopyArray(const TScriptArray& array);

} // namespace platform::script
