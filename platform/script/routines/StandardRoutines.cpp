/*
 * Registers the standard routine groups and the class unit on one registry, then adds ShowMessage,
 * Inc, Dec and Assigned. Inc and Dec share Step, which writes the stepped value back into the
 * first argument and returns an empty variant. Integer and Int64 values each wrap within their own
 * width. Assigned tests an argument without raising an error for a non-object or a freed object.
 */
#include "platform/script/routines/StandardRoutines.h"

#include "platform/script/AdapterRegistry.h"
#include "platform/script/classes/ClassesUnit.h"

namespace platform::script {
namespace {

// Inc and Dec: an Integer steps within its 32 bits, an Int64 within its 64,
// wrapping at the end of them as compiled code does.
TVariant Step(TCall& call, int sign) {
    TVariant& target = call.Args[0];
    if (target.Type() == TVarType::Int64) {
        // Both sides are converted to unsigned so that overflow wraps modulo 2^64 instead of being
        // undefined signed overflow. For example, Inc of the largest Int64 gives the smallest.
        const auto by = static_cast<std::uint64_t>(call.Args.size() > 1 ? call.Int64(1) : 1);
        const auto from = static_cast<std::uint64_t>(target.Int64());
        target = TVariant(static_cast<std::int64_t>(sign > 0 ? from + by : from - by));
        return TVariant();
    }
    std::int64_t by = call.Args.size() > 1 ? call.Int(1) : 1;
    // The sum is taken in 64 bits and then cut to its low 32 bits. For example, 2147483647 + 1 =
    // 2147483648 becomes the uint32 2147483648, which is the int32 -2147483648.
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
    RegisterSystemRoutines(r);
    RegisterClassesUnit(r);
    // ShowMessage takes one argument and discards it.
    r.AddFunction("Dialogs", "ShowMessage", 1, 1, [](TCall&) { return TVariant(); });
    // The mask 1u names argument 0, the one Step overwrites, in the same way that Delete's 1u << 0
    // names the text it rewrites.
    r.AddFunction(
        "System", "Inc", 1, 2, [](TCall& c) { return Step(c, 1); }, 1u);
    r.AddFunction(
        "System", "Dec", 1, 2, [](TCall& c) { return Step(c, -1); }, 1u);
    r.AddFunction("System", "Assigned", 1, 1, [](TCall& c) {
        // True only for an object value that is neither dead nor null, so Assigned of a number or
        // of a freed object answers False instead of raising an error.
        return TVariant(c.Args[0].Type() == TVarType::Object && !c.Args[0].IsDeadObject() &&
                        c.Args[0].AsObject() != nullptr);
    });
}

} // namespace platform::script
