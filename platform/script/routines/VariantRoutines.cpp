// The class library's variant routines, variant arrays and the type codes
// VarType answers.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/DeclaredNumbers.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/routines/StandardRoutines.h"

#include <cmath>
#include <limits>

namespace platform::script {
namespace {

// The class library's variant type codes.
constexpr std::int32_t VarEmpty = 0x0000;
// Scripts see these codes as plain integers. VarTypeOf builds an array's code by or-ing VarArray
// with an element code, and CreateVariantArray strips flags with VarTypeMask, so the flag bits
// stay clear of the low codes.
constexpr std::int32_t VarNull = 0x0001;
constexpr std::int32_t VarSmallint = 0x0002;
constexpr std::int32_t VarInteger = 0x0003;
constexpr std::int32_t VarSingle = 0x0004;
constexpr std::int32_t VarDouble = 0x0005;
constexpr std::int32_t VarCurrency = 0x0006;
constexpr std::int32_t VarDate = 0x0007;
constexpr std::int32_t VarOleStr = 0x0008;
constexpr std::int32_t VarDispatch = 0x0009;
constexpr std::int32_t VarError = 0x000A;
constexpr std::int32_t VarBoolean = 0x000B;
constexpr std::int32_t VarVariant = 0x000C;
constexpr std::int32_t VarUnknown = 0x000D;
constexpr std::int32_t VarShortInt = 0x0010;
constexpr std::int32_t VarByte = 0x0011;
constexpr std::int32_t VarWord = 0x0012;
constexpr std::int32_t VarLongWord = 0x0013;
constexpr std::int32_t VarInt64 = 0x0014;
constexpr std::int32_t VarStrArg = 0x0048;
constexpr std::int32_t VarString = 0x0100;
constexpr std::int32_t VarAny = 0x0101;
// The mask keeps the low twelve bits. For example, 0x2011 & 0x0FFF is 0x0011 (VarByte), so a code
// that carries VarArray still names its element kind.
constexpr std::int32_t VarTypeMask = 0x0FFF;
constexpr std::int32_t VarArray = 0x2000;
constexpr std::int32_t VarByRef = 0x4000;

// Every variant failure raises the one class EVariantError, and only the message differs.
[[noreturn]] void VariantError(const std::string& message) {
    throw TScriptFailure(message, "EVariantError");
}

// Gives the code that VarType reports for an array's declared element kind. String maps to
// VarOleStr here, although a plain string value answers VarString. Every kind not listed, such as
// Variant or Array, falls to VarVariant.
std::int32_t CodeOfKind(TDeclType kind) {
    switch (kind) {
    case TDeclType::Integer:
        return VarInteger;
    case TDeclType::Int64:
        return VarInt64;
    case TDeclType::Byte:
        return VarByte;
    case TDeclType::ShortInt:
        return VarShortInt;
    case TDeclType::Word:
        return VarWord;
    case TDeclType::SmallInt:
        return VarSmallint;
    case TDeclType::Cardinal:
        return VarLongWord;
    case TDeclType::Float:
        return VarDouble;
    case TDeclType::Currency:
        return VarCurrency;
    case TDeclType::Date:
        return VarDate;
    case TDeclType::Boolean:
        return VarBoolean;
    case TDeclType::String:
        return VarOleStr;
    default:
        return VarVariant;
    }
}

std::int32_t VarTypeOf(const TVariant& value) {
    switch (value.Type()) {
    case TVarType::Empty:
        return VarEmpty;
    case TVarType::Null:
        return VarNull;
    case TVarType::Integer:
        return VarInteger;
    case TVarType::Float:
        return VarDouble;
    case TVarType::Boolean:
        return VarBoolean;
    case TVarType::String:
        return VarString;
    // As declared, an object is never VarDispatch.
    case TVarType::Object: // an object reference: no variant type of its own
        return VarUnknown;
    case TVarType::Array: {
        const TScriptArray& array = value.ArrayObject();
        // A one-dimensional array made with VarInteger answers 0x2000 | 0x0003 = 0x2003. An array
        // without a declared type answers 0x200C. In a multi-dimensional array the element kind is
        // Array, so the code is also 0x200C.
        return VarArray | (array.Type ? CodeOfKind(array.Type->Element.Kind) : VarVariant);
    }
    case TVarType::Date:
        return VarDate;
    case TVarType::Int64:
        return VarInt64;
    }
    // Reached only for a tag the switch does not list.
    return VarUnknown;
}

// The declared kind a variant array of a type code holds.
TDeclType KindOfCode(std::int32_t code) {
    // Several codes collapse into one kind: all six integer codes give Integer, and Single and
    // Currency give Float. So an array made with varByte answers 0x2003 from VarType, not 0x2011.
    switch (code) {
    case VarSmallint:
    case VarInteger:
    case VarShortInt:
    case VarByte:
    case VarWord:
    case VarLongWord:
        return TDeclType::Integer;
    case VarInt64:
        return TDeclType::Int64;
    case VarSingle:
    case VarDouble:
    case VarCurrency:
        return TDeclType::Float;
    case VarDate:
        return TDeclType::Date;
    case VarOleStr:
    case VarString:
        return TDeclType::String;
    case VarBoolean:
        return TDeclType::Boolean;
    case VarVariant:
        return TDeclType::Variant;
    // Codes with no element kind raise here, among them VarEmpty, VarNull, VarDispatch, VarError,
    // VarUnknown and VarAny.
    default:
        VariantError("Invalid variant type");
    }
}

// VarAsType: the value converted to the type of a code, each integer type
// within its own range.
TVariant AsType(const TVariant& value, std::int32_t code) {
    struct TRange {
        std::int32_t Code;
        const char* Name;
        std::int64_t Low, High;
    };
    // The table is searched only after the switch. It serves the small integer codes, and
    // VarInteger when the value is an Int64.
    static constexpr TRange ranges[] = {
        {VarSmallint, "Smallint", -32768, 32767},
        {VarShortInt, "ShortInt", -128, 127},
        {VarByte, "Byte", 0, 255},
        {VarWord, "Word", 0, 65535},
        {VarLongWord, "LongWord", 0, 2147483647},
        {VarInteger, "Integer", INT32_MIN, INT32_MAX},
    };
    switch (code) {
    case VarEmpty:
        return TVariant();
    case VarNull:
        return TVariant::Null();
    // An Int64 breaks out to the table. So 5000000000 raises an overflow naming Integer instead of
    // being cut to 32 bits.
    case VarInteger:
        if (value.Type() != TVarType::Int64)
            return TVariant(value.AsInteger());
        break; // within its range
    case VarInt64:
        return TVariant(value.AsInt64());
    case VarSingle:
    case VarDouble:
        return TVariant(value.AsFloat());
    case VarCurrency:
        return TVariant(CurrencyValue(value.AsFloat()));
    // Null, objects and arrays are refused with a conversion error naming Date before AsDateTime
    // is asked.
    case VarDate:
        if (value.Type() == TVarType::Null || value.Type() == TVarType::Object ||
            value.Type() == TVarType::Array)
            ThrowConvertError(value.Type(), "Date");
        return TVariant::FromDate(value.AsDateTime());
    case VarOleStr:
    case VarString:
    case VarStrArg:
        return TVariant(value.AsText());
    case VarBoolean:
        return TVariant(value.AsBoolean());
    // A VarVariant conversion returns the value unchanged.
    case VarVariant:
        return value;
    default:
        break;
    }
    for (const TRange& range : ranges)
        if (range.Code == code) {
            // For example, VarAsType(300, varByte) reads n = 300, which lies outside Byte's
            // 0..255, and raises the overflow error naming Byte. VarAsType(200, varByte) returns
            // 200.
            const std::int64_t n = value.Type() == TVarType::Int64 ? value.Int64() : value.AsInteger();
            if (n < range.Low || n > range.High)
                VariantError(std::string("Overflow while converting variant of type (") + value.TypeName() +
                             ") into type (" + range.Name + ")");
            // Every ranged result is stored as a 32-bit integer, whatever code was asked for.
            return TVariant(static_cast<std::int32_t>(n));
        }
    // Reached by VarDispatch, VarError, VarUnknown, VarAny, any code carrying a flag bit, and
    // unknown numbers.
    VariantError("Invalid variant type conversion");
}

// VarArrayCreate: bounds [low1, high1, low2, high2, ...] of a type code.
TVariant CreateVariantArray(const TVariant& bounds, std::int32_t code) {
    if (bounds.Type() != TVarType::Array)
        VariantError("Variant is not an array");
    const TVariantArray& items = bounds.AsArray();
    // An empty or odd-length list cannot pair into low and high bounds.
    if (items.empty() || items.size() % 2 != 0)
        VariantError("Error creating variant or safe array");
    TTypeSpec type;
    // Flags are masked off before the kind lookup, so varArray or varInteger creates the same
    // array as varInteger.
    type.Kind = KindOfCode(code & VarTypeMask);
    std::int64_t total = 1;
    // The type is built from the last pair inward. For bounds [0,1,1,3], the first pass makes an
    // array 1..3 of the element kind, and the second wraps it in an array 0..1. So the first pair
    // becomes dimension 1.
    for (std::size_t i = items.size(); i >= 2; i -= 2) {
        auto array = std::make_shared<TArrayType>();
        array->Dynamic = false;
        array->Low = items[i - 2].AsInteger();
        array->High = items[i - 1].AsInteger();
        // The count is taken in 64 bits because High - Low + 1 of 32-bit bounds can pass the int32
        // range. A count of 0 (High = Low - 1) is an allowed empty dimension, and anything lower
        // raises.
        const std::int64_t count = static_cast<std::int64_t>(array->High) - array->Low + 1;
        if (count < 0)
            VariantError("Error creating variant or safe array");
        // An empty dimension multiplies by 1, so the running product is not zeroed and the other
        // dimensions are still checked against MaxArrayItems.
        total *= std::max<std::int64_t>(count, 1);
        if (total > static_cast<std::int64_t>(MaxArrayItems))
            ThrowOutOfMemory();
        array->Element = type;
        type = TTypeSpec{TDeclType::Array, std::move(array)};
    }
    // InitialValue makes the nested fixed arrays from the finished type.
    return InitialValue(type);
}

// The bounds type of each dimension of a variant array: the array's own,
// then those of its fixed-size items.
std::vector<const TArrayType*> Dimensions(const TVariant& value) {
    if (value.Type() != TVarType::Array)
        VariantError("Variant is not an array");
    // The first entry is the outer array's own type, which may be null. The loop then stops at
    // once and one dimension is reported.
    std::vector<const TArrayType*> dims{value.ArrayObject().Type.get()};
    // Element is followed only while it is a fixed array. A dynamic element ends the chain, so an
    // array of dynamic arrays counts as one dimension.
    for (const TArrayType* t = dims.front();
         t && t->Element.Kind == TDeclType::Array && t->Element.Array && !t->Element.Array->Dynamic;
         t = t->Element.Array.get())
        dims.push_back(t->Element.Array.get());
    return dims;
}

// The low or high bound of dimension dim (from 1).
TVariant DimensionBound(const TVariant& value, std::int32_t dim, bool high) {
    const std::vector<const TArrayType*> dims = Dimensions(value);
    // Dimensions also raises for a value that is not an array, before the index is checked.
    if (dim < 1 || static_cast<std::size_t>(dim) > dims.size())
        VariantError("Variant or safe array index out of bounds");
    // Dimension 1 is read from the live array, so it works even without a declared type. Deeper
    // dimensions report only their declared bounds.
    if (dim == 1) {
        const TScriptArray& array = value.ArrayObject();
        return array.Bound(high ? array.High() : array.Low);
    }
    const TArrayType& type = *dims[static_cast<std::size_t>(dim) - 1];
    return TVariant(high ? type.High : type.Low);
}

} // namespace

void RegisterVariantRoutines(TAdapterRegistry& r) {
    r.AddFunction("Variants", "VarToStr", 1, 1, [](TCall& c) {
        // Null turns into the empty text here instead of reaching c.Text(0).
        return c.Args[0].Type() == TVarType::Null ? TVariant(std::string()) : TVariant(c.Text(0));
    });
    r.AddFunction("Variants", "VarIsNull", 1, 1,
                  [](TCall& c) { return TVariant(c.Args[0].Type() == TVarType::Null); });
    r.AddFunction("Variants", "VarIsEmpty", 1, 1, [](TCall& c) { return TVariant(c.Args[0].IsEmpty()); });
    r.AddFunction("Variants", "Null", 0, 0, [](TCall&) { return TVariant::Null(); });
    r.AddFunction("Variants", "Unassigned", 0, 0, [](TCall&) { return TVariant(); });
    r.AddFunction("Variants", "VarType", 1, 1, [](TCall& c) { return TVariant(VarTypeOf(c.Args[0])); });
    r.AddFunction("System", "VarAsType", 2, 2, [](TCall& c) { return AsType(c.Args[0], c.Int(1)); });
    r.AddFunction("System", "VarFromDateTime", 1, 1,
                  [](TCall& c) { return TVariant::FromDate(c.Args[0].AsDateTime()); });
    // This shares AsType's date case, so Null, objects and arrays raise instead of converting.
    r.AddFunction("System", "VarToDateTime", 1, 1, [](TCall& c) { return AsType(c.Args[0], VarDate); });
    r.AddFunction("System", "VarIsArray", 1, 1,
                  [](TCall& c) { return TVariant(c.Args[0].Type() == TVarType::Array); });
    r.AddFunction("System", "VarArrayCreate", 2, 2,
                  [](TCall& c) { return CreateVariantArray(c.Args[0], c.Int(1)); });
    r.AddFunction("System", "VarArrayOf", 1, 1, [](TCall& c) {
        // A value that is not an array becomes a one-item array.
        TVariantArray items =
            c.Args[0].Type() == TVarType::Array ? c.Args[0].AsArray() : TVariantArray{c.Args[0]};
        auto type = std::make_shared<TArrayType>();
        type->Dynamic = false;
        type->Low = 0;
        // The bounds run from 0 to n - 1. An empty list gives 0..-1, the empty dimension that
        // CreateVariantArray also accepts.
        type->High = static_cast<std::int32_t>(items.size()) - 1;
        return CoerceValue(TTypeSpec{TDeclType::Array, std::move(type)}, TVariant::Array(std::move(items)));
    });
    r.AddFunction("System", "VarArrayDimCount", 1, 1, [](TCall& c) {
        // A value that is not an array answers 0, where Dimensions would raise.
        if (c.Args[0].Type() != TVarType::Array)
            return TVariant(0);
        return TVariant(static_cast<std::int32_t>(Dimensions(c.Args[0]).size()));
    });
    r.AddFunction("System", "VarArrayLowBound", 2, 2,
                  [](TCall& c) { return DimensionBound(c.Args[0], c.Int(1), false); });
    r.AddFunction("System", "VarArrayHighBound", 2, 2,
                  [](TCall& c) { return DimensionBound(c.Args[0], c.Int(1), true); });
    // Each named type code is registered as a zero-argument routine that returns its number.
    const std::pair<const char*, std::int32_t> codes[] = {
        {"varEmpty", VarEmpty},       {"varNull", VarNull},         {"varSmallint", VarSmallint},
        {"varInteger", VarInteger},   {"varSingle", VarSingle},     {"varDouble", VarDouble},
        {"varCurrency", VarCurrency}, {"varDate", VarDate},         {"varOleStr", VarOleStr},
        {"varDispatch", VarDispatch}, {"varError", VarError},       {"varBoolean", VarBoolean},
        {"varVariant", VarVariant},   {"varUnknown", VarUnknown},   {"varShortInt", VarShortInt},
        {"varByte", VarByte},         {"varWord", VarWord},         {"varLongWord", VarLongWord},
        {"varInt64", VarInt64},       {"varStrArg", VarStrArg},     {"varString", VarString},
        {"varAny", VarAny},           {"varTypeMask", VarTypeMask}, {"varArray", VarArray},
        {"varByRef", VarByRef},
    };
    for (const auto& [name, code] : codes)
        r.AddFunction("System", name, 0, 0, [code = code](TCall&) { return TVariant(code); });
}

} // namespace platform::script
