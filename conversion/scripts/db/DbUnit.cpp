/*
 * Registers the script-side "Db" unit in an adapter registry, and holds the helpers the unit's
 * member files share. DatabaseMember wraps a native member so that other core failures reach
 * scripts as EDatabaseError. Unavailable adds a member that always raises. SetOf reads a script
 * set into a bit mask. RegisterDbUnit runs the unit's registration steps once, in a fixed order.
 */
#include "conversion/scripts/db/DbUnit.h"

#include "conversion/scripts/db/DatabaseMembers.h"
#include "conversion/scripts/db/DbUnitSupport.h"
#include "core/ListError.h"
#include "platform/script/NotAvailable.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptException.h"

namespace conversion {

platform::script::TNativeFunction DatabaseMember(platform::script::TNativeFunction fn) {
    // The wrapped function is moved into the closure, so each wrapped member owns its own copy.
    return [fn = std::move(fn)](platform::script::TCall& call) -> platform::script::TVariant {
        try {
            return fn(call);
        } catch (const platform::script::TScriptFailure&) {
            throw;
        } catch (const platform::script::TScriptError&) {
            throw;
        } catch (const core::ConvertError&) {
            throw;
        } catch (const core::ListError&) {
            throw;
        } catch (const core::Exception& e) {
            DatabaseError(e.Message());
        }
    };
}

namespace dbunit {

void Unavailable(TClassInfo& cls, const std::string& name, int argCount, const std::string& why) {
    // The routine name is built once, as "Class.Member", when the member is registered.
    cls.Method(name, argCount, [routine = cls.Name() + "." + name, why](TCall&) -> TVariant {
        platform::script::ThrowNotAvailable(routine, why);
    });
}

std::int32_t SetOf(const TVariant& value) {
    // An empty or Null value is the empty set.
    if (value.IsEmpty() || value.Type() == platform::script::TVarType::Null)
        return 0;
    // A value that is not an array is taken as the bit mask itself.
    if (value.Type() != platform::script::TVarType::Array)
        return value.AsInteger();
    std::int32_t bits = 0;
    for (const TVariant& item : value.AsArray()) {
        const std::int32_t ordinal = item.AsInteger();
        // Each ordinal sets bit 1 shl ordinal, so [0, 3] gives 9. Ordinals outside 0..30 are
        // dropped so that the shift stays within int32.
        if (ordinal >= 0 && ordinal < 31)
            bits |= 1 << ordinal;
    }
    return bits;
}

namespace {

// The unit's event types: names a script may declare, with nothing to call.
void RegisterEventTypes(TAdapterRegistry& registry) {
    // Each name is added as a class with no members and no native type, so a script can use it as
    // a type name only.
    for (const char* name : {"TFieldNotifyEvent", "TFieldGetTextEvent", "TFieldSetTextEvent", "TDataChangeEvent",
                             "TDataSetNotifyEvent", "TDataSetErrorEvent", "TFilterRecordEvent"})
        registry.AddClass("Db", name, {}, nullptr, typeid(void));
}

} // namespace
} // namespace dbunit

void RegisterDbUnit(platform::script::TAdapterRegistry& registry) {
    // A registry that already knows TDataSet returns here, so calling this twice adds nothing.
    if (registry.FindClass("TDataSet"))
        return;
    // Constants and the exception class are added before the classes.
    dbunit::RegisterDbConstants(registry);
    platform::script::AddExceptionClass(registry, "Db", "EDatabaseError", "Exception");
    dbunit::RegisterEventTypes(registry);
    dbunit::RegisterDefinitionClasses(registry);
    dbunit::RegisterDataSetClass(registry);
    dbunit::RegisterFieldClasses(registry);
}

} // namespace conversion
