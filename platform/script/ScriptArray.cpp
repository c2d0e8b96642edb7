/*
 * Builds, copies, converts and bounds-checks script arrays, and charges their items to a per-run
 * budget. TArrayBudgetScope installs a fresh thread-local budget, and each TScriptArray captures
 * that budget when it is constructed. Charge adds or returns item counts against the budget, and
 * the destructor gives back whatever is still charged. NewArray, CopyArray and Converted all call
 * Charge before filling Items, so an exceeded bound throws before any item is added. CoerceValue
 * converts a value to a declared type, calling CoerceArray for array types, which calls
 * CoerceValue again for each element.
 */
#include "platform/script/ScriptArray.h"

#include "platform/script/DeclaredNumbers.h"
#include "platform/script/ScriptError.h"

#include <atomic>
#include <new>

namespace platform::script {
namespace {

// Declared ahead because SameElements and SameArrayType call each other for nested array types.
bool SameElements(const TTypeSpec& a, const TTypeSpec& b);

// Two array types match when both are dynamic, or both are static with equal Low and High, and
// their elements match; Open and CharacterIndex are not compared.
bool SameArrayType(const TArrayType& a, const TArrayType& b) {
    return a.Dynamic == b.Dynamic && (a.Dynamic || (a.Low == b.Low && a.High == b.High)) &&
           SameElements(a.Element, b.Element);
}

bool SameElements(const TTypeSpec& a, const TTypeSpec& b) {
    if (a.Kind != b.Kind)
        return false;
    // Non-array kinds match on kind alone; array kinds need a type on both sides that matches
    // recursively, so a null Array on either side is a mismatch.
    if (a.Kind != TDeclType::Array)
        return true;
    return a.Array && b.Array && SameArrayType(*a.Array, *b.Array);
}

// A copy of items converted for an array of type, starting at low.
TVariant Converted(const std::shared_ptr<const TArrayType>& type, std::int32_t low,
                   const TVariantArray& items) {
    auto array = std::make_shared<TScriptArray>();
    array->Type = type;
    array->Low = low;
    // Charging comes before the reserve, so a count past the bound throws before any memory is
    // taken for the items.
    array->Charge(items.size());
    array->Items.reserve(items.size());
    for (const TVariant& item : items)
        array->Items.push_back(CoerceValue(type->Element, item));
    return TVariant::FromArray(std::move(array));
}

TVariant CoerceArray(const std::shared_ptr<const TArrayType>& type, TVariant value) {
    // A value that is not an array can only be nil or unassigned; either becomes an empty array,
    // and only when the target is dynamic.
    if (value.Type() != TVarType::Array) {
        // nil and an unassigned value are the empty dynamic array.
        bool nil = value.IsEmpty() ||
                   (value.Type() == TVarType::Object && !value.IsDeadObject() && value.AsObject() == nullptr);
        if (nil && type->Dynamic)
            return NewArray(type, 0);
        // Anything else fails, including nil assigned to a static array.
        ThrowConvertError(value.Type(), "Array");
    }
    const TScriptArray& source = value.ArrayObject();
    if (!type->Dynamic) {
        // For array[1..10], wanted is 10 - 1 + 1 = 10, and a source of any other length is
        // refused; the copy takes the target's Low, not the source's.
        std::size_t wanted = static_cast<std::size_t>(type->High - type->Low + 1);
        if (source.Items.size() != wanted)
            throw TScriptFailure("Incompatible types: arrays of " + std::to_string(source.Items.size()) +
                                 " and " + std::to_string(wanted) + " items");
        return Converted(type, type->Low, source.Items);
    }
    // A dynamic array of the same type is shared; anything else is copied.
    if (!type->Open && source.Type && source.Type->Dynamic && SameArrayType(*source.Type, *type))
        return value;
    // Copies made for dynamic or open targets always start at index 0.
    return Converted(type, 0, source.Items);
}

} // namespace

// Live holds the sum of the charged_ counts of every living array that captured this budget.
class TArrayBudget {
public:
    std::atomic<std::size_t> Live{0};
};

namespace {
// Arrays built while no scope is active capture a null budget; Charge then checks only the bound
// on a single array.
thread_local std::shared_ptr<TArrayBudget> currentBudget;
} // namespace

// The previous budget is saved so that scopes nest, and the destructor restores it. Arrays hold
// their budget by shared pointer, so a budget lives as long as any array charged to it.
TArrayBudgetScope::TArrayBudgetScope() : saved_(std::move(currentBudget)) {
    currentBudget = std::make_shared<TArrayBudget>();
}

TArrayBudgetScope::~TArrayBudgetScope() {
    currentBudget = std::move(saved_);
}

// The budget in force at construction stays with the array for its whole life, even after the
// scope that made it ends.
TScriptArray::TScriptArray() : budget_(currentBudget) {}

TScriptArray::~TScriptArray() {
    if (budget_)
        budget_->Live.fetch_sub(charged_);
    // Nested arrays whose last holder is an item are gathered into a list instead of being
    // released in place. Each one popped has its own nested arrays taken out before it is
    // destroyed, so its destructor finds nothing deep and the recursion depth stays flat.
    std::vector<std::shared_ptr<TScriptArray>> dying;
    auto collect = [&dying](TVariantArray& items) {
        for (TVariant& item : items)
            if (auto array = item.TakeLastArray())
                dying.push_back(std::move(array));
    };
    collect(Items);
    while (!dying.empty()) {
        std::shared_ptr<TScriptArray> array = std::move(dying.back());
        dying.pop_back();
        collect(array->Items); // destroyed at the end of this round, its nested arrays already taken
    }
}

// A single array may never exceed MaxArrayItems, whether or not it has a budget.
void TScriptArray::Charge(std::size_t count) {
    if (count > MaxArrayItems)
        ThrowOutOfMemory();
    if (budget_) {
        if (count > charged_) {
            const std::size_t more = count - charged_;
            // fetch_add answers the old total. With Live at 1,048,000, charged_ 0 and count 1,000,
            // the new total is 1,049,000, which is more than 1,048,576. The 1,000 are taken back
            // off, and the call throws with charged_ unchanged.
            if (budget_->Live.fetch_add(more) + more > MaxArrayItems) {
                budget_->Live.fetch_sub(more);
                ThrowOutOfMemory();
            }
        } else {
            // Shrinking returns the difference to the budget; an equal count subtracts zero.
            budget_->Live.fetch_sub(charged_ - count);
        }
    }
    // Reached only when the budget accepted the change, so charged_ always matches what Live holds
    // for this array.
    charged_ = count;
}

TVariant& TScriptArray::At(std::int32_t index) {
    // The comparison is done in 64 bits so that index - Low cannot overflow. With Low 1 and 10
    // items, index 11 gives 10 >= 10 and index 0 is below Low; both raise ERangeError.
    if (index < Low || static_cast<std::int64_t>(index) - Low >= static_cast<std::int64_t>(Items.size()))
        throw TScriptFailure("Range check error", "ERangeError");
    return Items[static_cast<std::size_t>(index - Low)];
}

TVariant TScriptArray::Bound(std::int32_t index) const {
    if (HasCharacterIndex())
        return TVariant(std::string(1, static_cast<char>(index & 0xFF)));
    return TVariant(index);
}

std::int32_t OrdinalIndex(const TVariant& index) {
    // The code is read as unsigned, so characters above 127 give 128 to 255 rather than negative
    // indexes.
    if (index.Type() == TVarType::String && index.Text().size() == 1)
        return static_cast<unsigned char>(index.Text()[0]);
    if (index.Type() == TVarType::Boolean)
        return index.Bool() ? 1 : 0;
    if (index.Type() == TVarType::Int64) {
        // An Int64 outside the 32-bit range raises ERangeError instead of being truncated into a
        // valid index.
        if (index.Int64() < INT32_MIN || index.Int64() > INT32_MAX)
            throw TScriptFailure("Range check error", "ERangeError");
        return static_cast<std::int32_t>(index.Int64());
    }
    return index.AsInteger();
}

TVariant NewArray(const std::shared_ptr<const TArrayType>& type, std::size_t count) {
    auto array = std::make_shared<TScriptArray>();
    array->Type = type;
    // Static arrays keep their declared Low; dynamic arrays and arrays with no type start at 0.
    array->Low = type && !type->Dynamic ? type->Low : 0;
    array->Charge(count);
    array->Items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        array->Items.push_back(type ? InitialValue(type->Element) : TVariant());
    return TVariant::FromArray(std::move(array));
}

TVariant CopyArray(const TScriptArray& source) {
    auto array = std::make_shared<TScriptArray>();
    array->Type = source.Type;
    array->Low = source.Low;
    array->Charge(source.Items.size());
    array->Items.reserve(source.Items.size());
    for (const TVariant& item : source.Items)
        array->Items.push_back(item.Type() == TVarType::Array && item.ArrayObject().IsStatic()
                                   ? CopyArray(item.ArrayObject())
                                   : item);
    return TVariant::FromArray(std::move(array));
}

TVariant InitialValue(const TTypeSpec& type) {
    switch (type.Kind) {
    case TDeclType::Integer:
    case TDeclType::Byte:
    case TDeclType::ShortInt:
    case TDeclType::Word:
    case TDeclType::SmallInt:
    case TDeclType::Cardinal:
        return TVariant(0);
    case TDeclType::Int64:
        return TVariant(std::int64_t{0});
    case TDeclType::Float:
    case TDeclType::Currency:
        return TVariant(0.0);
    case TDeclType::Date:
        return TVariant::FromDate(0.0);
    case TDeclType::Boolean:
        return TVariant(false);
    case TDeclType::String:
        return TVariant(std::string());
    case TDeclType::Object:
        return TVariant::Nil();
    case TDeclType::Array:
        if (type.Array && !type.Array->Dynamic)
            return NewArray(type.Array, static_cast<std::size_t>(static_cast<std::int64_t>(type.Array->High) -
                                                                 type.Array->Low + 1));
        return NewArray(type.Array, 0);
    case TDeclType::Variant:
        break;
    }
    // The Variant kind starts Empty.
    return TVariant();
}

TVariant CoerceValue(const TTypeSpec& type, TVariant value) {
    switch (type.Kind) {
    case TDeclType::Integer:
        // A value already of the target type is returned as it is; anything else goes through the
        // variant's own conversion.
        return value.Type() == TVarType::Integer ? value : TVariant(value.AsInteger());
    case TDeclType::Int64:
        return value.Type() == TVarType::Int64 ? value : TVariant(value.AsInt64());
    case TDeclType::Byte:
    case TDeclType::ShortInt:
    case TDeclType::Word:
    case TDeclType::SmallInt:
    case TDeclType::Cardinal:
        // The narrow kinds pass through Int64, and NarrowInteger is given the declared kind.
        return NarrowInteger(type.Kind, value.AsInt64());
    case TDeclType::Currency:
        // Currency is always rebuilt through CurrencyValue, even from a Float value.
        return TVariant(CurrencyValue(value.AsFloat()));
    case TDeclType::Float:
        return value.Type() == TVarType::Float ? value : TVariant(value.AsFloat());
    case TDeclType::Date:
        return value.IsDate() ? value : TVariant::FromDate(value.AsDateTime());
    case TDeclType::Boolean:
        return value.Type() == TVarType::Boolean ? value : TVariant(value.AsBoolean());
    case TDeclType::String:
        return value.Type() == TVarType::String ? value : TVariant(value.AsText());
    case TDeclType::Object:
        // An object is kept as it is, an unassigned value becomes nil, and anything else fails to
        // convert.
        if (value.Type() == TVarType::Object)
            return value;
        if (value.IsEmpty())
            return TVariant::Nil();
        ThrowConvertError(value.Type(), "Object");
    case TDeclType::Array:
        if (type.Array)
            return CoerceArray(type.Array, std::move(value));
        // An array kind with no array type is treated like a Variant.
        break;
    case TDeclType::Variant:
        break;
    }
    // A variant takes its own copy of a static array, as a variable would.
    if (value.Type() == TVarType::Array && value.ArrayObject().IsStatic())
        return CopyArray(value.ArrayObject());
    return value;
}

} // namespace platform::script
