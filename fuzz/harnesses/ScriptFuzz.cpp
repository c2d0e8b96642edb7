// Script source against the registry scripts of templates run with. Only
// parsed: running would let the input write files and print.
#include "conversion/scripts/ScriptAdapters.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/Parser.h"

namespace fuzz {

int FuzzScript(const std::uint8_t* data, std::size_t size) {
    conversion::RegisterScriptAdapters();
    return Guarded(
        [&] { platform::script::ParseProgram(Bytes(data, size), platform::script::GlobalAdapter()); });
}

} // namespace fuzz
