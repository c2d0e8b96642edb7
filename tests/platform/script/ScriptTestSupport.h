#pragma once
// Runs small scripts for the interpreter's tests: the script's log lines are
// collected through an OnGetValue handler that answers Log(text).
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scripttest {

using namespace platform::script;

// A registry with the standard routines, fresh for each test.
inline TAdapterRegistry& StandardRegistry() {
    static TAdapterRegistry* registry = [] {
        static TAdapterRegistry instance;
        RegisterStandardRoutines(instance);
        return &instance;
    }();
    return *registry;
}

struct TRunResult {
    std::vector<std::string> Log;
    TVariant Result;
};

// Runs source; Log(x) appends x as text to the result's log.
inline TRunResult RunScript(const std::string& source, const TAdapterRegistry& registry = StandardRegistry(),
                            std::uint64_t limit = TScriptProgram::DefaultStatementLimit) {
    TRunResult result;
    TScriptProgram program(registry);
    program.SetSource(source);
    program.SetStatementLimit(limit);
    program.OnGetValue = [&result](TScriptProgram&, const std::string& name, TVariant& value,
                                   std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            result.Log.push_back(args[0].AsText());
            done = true;
        }
    };
    result.Result = program.Run();
    return result;
}

// The log of a script as one text, lines joined with "|".
inline std::string LogOf(const std::string& source) {
    std::string joined;
    for (const std::string& line : RunScript(source).Log)
        joined += (joined.empty() ? "" : "|") + line;
    return joined;
}

// A table row: a script and the lines it logs, joined with "|".
struct TCase {
    const char* Name;
    const char* Source;
    const char* Expected;
};

inline void RunCases(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            EXPECT_EQ(LogOf(c.Source), c.Expected);
        } catch (const core::Exception& e) {
            ADD_FAILURE() << "raised: " << e.Message();
        }
    }
}

} // namespace scripttest
