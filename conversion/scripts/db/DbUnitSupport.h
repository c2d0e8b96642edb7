#pragma once
// Shared pieces of the "Db" unit's registration.
#include "conversion/scripts/db/DbDataSet.h"
#include "platform/script/AdapterRegistry.h"

#include <string>

namespace conversion::dbunit {

using platform::script::TAdapterRegistry;
using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

// A property a script both reads and assigns.
template <class Read, class Write>
void ReadWrite(TClassInfo& cls, const std::string& name, Read read, Write write) {
    cls.Method(name, 0, std::move(read));
    cls.Writable(name, std::move(write));
}

// A member that cannot mean anything on this system: it is known, and a
// call fails naming it and why.
void Unavailable(TClassInfo& cls, const std::string& name, int argCount, const std::string& why);

// A set argument: an array of ordinals ([loCaseInsensitive]) or a bit mask.
std::int32_t SetOf(const TVariant& value);

// The object of a script argument, which must be there.
template <class T> T& Required(const TCall& call, std::size_t index) {
    T* object = call.Object<T>(index);
    if (!object)
        throw platform::script::TScriptFailure("Access violation: no object given", "EAccessViolation");
    return *object;
}

inline TVariant Int(std::size_t count) {
    return TVariant(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
}

void RegisterDbConstants(TAdapterRegistry& registry);
void RegisterFieldClasses(TAdapterRegistry& registry);
void RegisterDefinitionClasses(TAdapterRegistry& registry);
void RegisterDataSetClass(TAdapterRegistry& registry);

} // namespace conversion::dbunit
