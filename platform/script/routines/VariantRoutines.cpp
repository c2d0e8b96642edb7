// The class library's variant routines and the type codes VarType answers.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/StandardRoutines.h"

namespace platform::script {
namespace {

// The class library's variant type codes.
constexpr std::int32_t VarEmpty = 0x0000;
constexpr std::int32_t VarNull = 0x0001;
constexpr std::int32_t VarInteger = 0x0003;
constexpr std::int32_t VarDouble = 0x0005;
constexpr std::int32_t VarDate = 0x0007;
constexpr std::int32_t VarBoolean = 0x000B;
constexpr std::int32_t VarVariant = 0x000C;
constexpr std::int32_t VarUnknown = 0x000D;
constexpr std::int32_t VarString = 0x0100;
constexpr std::int32_t VarArray = 0x2000;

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
    case TVarType::Object: // an object reference: no variant type of its own
        return VarUnknown;
    case TVarType::Array:
        return VarArray | VarVariant;
    case TVarType::Date:
        return VarDate;
    }
    return VarUnknown;
}

} // namespace

void RegisterVariantRoutines(TAdapterRegistry& r) {
    r.AddFunction("Variants", "VarToStr", 1, 1, [](TCall& c) {
        return c.Args[0].Type() == TVarType::Null ? TVariant(std::string()) : TVariant(c.Text(0));
    });
    r.AddFunction("Variants", "VarIsNull", 1, 1,
                  [](TCall& c) { return TVariant(c.Args[0].Type() == TVarType::Null); });
    r.AddFunction("Variants", "VarIsEmpty", 1, 1, [](TCall& c) { return TVariant(c.Args[0].IsEmpty()); });
    r.AddFunction("Variants", "Null", 0, 0, [](TCall&) { return TVariant::Null(); });
    r.AddFunction("Variants", "Unassigned", 0, 0, [](TCall&) { return TVariant(); });
    r.AddFunction("Variants", "VarType", 1, 1, [](TCall& c) { return TVariant(VarTypeOf(c.Args[0])); });
    const std::pair<const char*, std::int32_t> codes[] = {
        {"varEmpty", VarEmpty},     {"varNull", VarNull},       {"varInteger", VarInteger},
        {"varDouble", VarDouble},   {"varDate", VarDate},       {"varBoolean", VarBoolean}, {"varVariant", VarVariant},
        {"varUnknown", VarUnknown}, {"varString", VarString},   {"varArray", VarArray},
    };
    for (const auto& [name, code] : codes)
        r.AddFunction("System", name, 0, 0, [code = code](TCall&) { return TVariant(code); });
}

} // namespace platform::script
