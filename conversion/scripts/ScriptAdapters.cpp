/*
 * Registers the SQL expression adapter and then the page engine's interpreter adapter into the
 * global adapter registry, once per process, however many threads call it.
 */
#include "conversion/scripts/ScriptAdapters.h"

#include "conversion/scripts/SqlScriptAdapter.h"
#include "pageengine/script/ScriptBindings.h"
#include "platform/script/AdapterRegistry.h"

#include <mutex>

namespace conversion {

void RegisterScriptAdapters() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::script::TAdapterRegistry& adapter = platform::script::GlobalAdapter();
        RegisterSqlExprAdapter(adapter);
        pageengine::RegisterJvInterpreterAdapter(adapter);
    });
}

} // namespace conversion
