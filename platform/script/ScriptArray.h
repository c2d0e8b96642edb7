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
// assignment converts to.
enum class TDeclType : std::uint8_t { Variant, Integer, Float, Boolean, String, Object, Array, Date };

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
    TTypeSpec Element;
};

class TScriptArray {
public:
    std::shared_ptr<const TArrayType> Type; // null for an open array built by [...]
    std::int32_t Low = 0;
    TVariantArray Items;

    std::int32_t High() const { return Low + static_cast<std::int32_t>(Items.size()) - 1; }
    bool IsStatic() const { return Type && !Type->Dynamic; }
    // The item at a script index; "Range check error" outside the bounds.
    TVariant& At(std::int32_t index);
};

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
