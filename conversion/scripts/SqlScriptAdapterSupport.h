#pragma once
// Shared pieces of the SQL script binding: its registration steps and the
// small helpers they use.
#include "conversion/scripts/SqlScriptAdapter.h"
#include "conversion/scripts/db/DatabaseMembers.h"
#include "pageengine/script/ScriptBindingSupport.h"
#include "platform/script/AdapterRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace conversion::sqlbinding {

using pageengine::scriptbinding::FieldProperty;
using pageengine::scriptbinding::ReadWrite;
using pageengine::scriptbinding::Required;
using platform::script::TAdapterRegistry;
using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

inline TVariant Nothing(TCall&) {
    return TVariant();
}
inline TVariant Count(std::size_t count) {
    return TVariant(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
}
// Fills a script's string list argument.
inline void FillList(const TCall& call, std::size_t index, std::vector<std::string> lines) {
    Required<TScriptStringList>(call, index).SetLines(std::move(lines));
}

// The unit DB's classes the SQL classes hand out or take: fields, parameters,
// data sources, index definitions, data sets (the Classes unit's lists and
// streams are the standard routines').
void RegisterLibraryClasses(TAdapterRegistry& registry);
// TCustomSQLDataSet and the classes derived from it.
void RegisterDataSetClasses(TAdapterRegistry& registry);

} // namespace conversion::sqlbinding
