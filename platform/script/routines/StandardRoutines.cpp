#include "platform/script/routines/StandardRoutines.h"

#include "platform/script/AdapterRegistry.h"
#include "platform/script/classes/ClassesUnit.h"

namespace platform::script {
namespace {

TVariant Step(TCall& call, int sign) {
    std::int64_t by = call.Args.size() > 1 ? call.Int(1) : 1;
    TVariant& target = call.Args[0];
    target = TVariant(static_cast<std::int32_t>(static_cast<std::uint32_t>(target.AsInteger() + sign * by)));
    return TVariant();
}

} // namespace

void RegisterStandardRoutines(TAdapterRegistry& r) {
    RegisterStringRoutines(r);
    RegisterNumberRoutines(r);
    RegisterDateRoutines(r);
    RegisterCalendarRoutines(r);
    RegisterFileRoutines(r);
    RegisterFileSystemRoutines(r);
    RegisterFileHandleRoutines(r);
    RegisterFindRoutines(r);
    RegisterAnsiRoutines(r);
    RegisterPCharRoutines(r);
    RegisterFloatFormatRoutines(r);
    RegisterSystemSupportRoutines(r);
    RegisterVariantRoutines(r);
    RegisterArrayRoutines(r);
    RegisterClassesUnit(r);
    r.AddFunction("Dialogs", "ShowMessage", 1, 1, [](TCall&) { return TVariant(); });
    r.AddFunction(
        "System", "Inc", 1, 2, [](TCall& c) { return Step(c, 1); }, 1u);
    r.AddFunction(
        "System", "Dec", 1, 2, [](TCall& c) { return Step(c, -1); }, 1u);
    r.AddFunction("System", "Assigned", 1, 1, [](TCall& c) {
        return TVariant(c.Args[0].Type() == TVarType::Object && !c.Args[0].IsDeadObject() &&
                        c.Args[0].AsObject() != nullptr);
    });
}

} // namespace platform::script
