#pragma once
// Runs a template script against the SQL classes: Log(x) collects x as text,
// and each name of values answers its text.
#include "conversion/scripts/SqlScriptAdapter.h"
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

inline const platform::script::TAdapterRegistry& SqlScriptRegistry() {
    static platform::script::TAdapterRegistry* registry = [] {
        static platform::script::TAdapterRegistry instance;
        platform::script::RegisterStandardRoutines(instance);
        conversion::RegisterSqlExprAdapter(instance);
        return &instance;
    }();
    return *registry;
}

// log keeps what the script logged before a failure; mapFileName, when
// given, lets the script reach files.
inline void RunSqlScript(const std::string& source, const std::map<std::string, std::string>& values,
                         std::vector<std::string>& log, platform::script::TFileNameMapper mapFileName = {}) {
    using platform::script::TScriptProgram;
    using platform::script::TVariant;
    TScriptProgram program(SqlScriptRegistry());
    program.SetSource(source);
    program.OnMapFileName = std::move(mapFileName);
    program.OnGetValue = [&](TScriptProgram&, const std::string& name, TVariant& value,
                             std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            log.push_back(args[0].AsText());
            done = true;
        } else if (auto it = values.find(name); it != values.end()) {
            value = TVariant(it->second);
            done = true;
        }
    };
    program.Run();
}

inline std::vector<std::string> RunSqlScript(const std::string& source,
                                             const std::map<std::string, std::string>& values = {}) {
    std::vector<std::string> log;
    RunSqlScript(source, values, log);
    return log;
}

} // namespace testsupport
