#pragma once
// Shared pieces of the "Db" unit's registration.
#include "conversion/scripts/db/DbDataSet.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "platform/script/AdapterRegistry.h"

#include <string>

namespace conversion::dbunit {

using platform::script::TAdapterRegistry;
using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

using pageengine::scriptbinding::ReadWrite;
using pageengine::scriptbinding::Required;

// A member that cannot mean anything on this system: it is known, and a
// call fails naming it and why.
void Unavailable(TClassInfo& cls, const std::string& name, int argCount, const std::string& why);

// A set argument: an array of ordinals ([loCaseInsensitive]) or a bit mask.
std::int32_t SetOf(const TVariant& value);

inline TVariant Int(std::size_t count) {
    return TVariant(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
}

void RegisterDbConstants(TAdapterRegistry& registry);
void RegisterFieldClasses(TAdapterRegistry& registry);
void RegisterDefinitionClasses(TAdapterRegistry& registry);
void RegisterDataSetClass(TAdapterRegistry& registry);

} // namespace conversion::dbunit
