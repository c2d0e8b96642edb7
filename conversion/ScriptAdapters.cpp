/*
 * Registers the SQL adapter and the page engine's script adapter in the global adapter registry;
 * std::call_once registers them once, however often or from whichever threads this is called.
 */
#include "conversion/ScriptAdapters.h"

#include "conversion/SqlScriptAdapter.h"
#include "pageengine/ScriptBindings.h"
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
