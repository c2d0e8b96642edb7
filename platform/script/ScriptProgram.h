#pragma once
// A script program: its source lines, the handler asked for names that
// neither the script nor the adapter registry knows, and a run. The source is
// parsed once and the tree kept until the source changes, so a program can run
// many times without being read again; every run starts with fresh variables.
#include "core/Object.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/SyntaxTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform::script {

class TScriptProgram;

// Asked for an identifier the script and the adapters do not know: set Value
// and Done to answer it. Args are the call's arguments (none without "()").
using TGetValueEvent = std::function<void(TScriptProgram& sender, const std::string& identifier,
                                          TVariant& value, std::span<TVariant> args, bool& done)>;

// A parsed program that any number of programs may share and run.
using TCompiledScript = std::shared_ptr<const TProgramTree>;

class TScriptProgram : public core::TObject {
public:
    // A generous bound: a run that executes more statements is stopped with
    // an error, so a looping script cannot hang the service.
    static constexpr std::uint64_t DefaultStatementLimit = 10'000'000;

    explicit TScriptProgram(const TAdapterRegistry& registry = GlobalAdapter()) : registry_(registry) {}

    const std::string& Source() const { return source_; }
    void SetSource(std::string source);
    // Uses a program parsed before (by Compile) instead of parsing Source.
    void SetCompiled(TCompiledScript compiled) { compiled_ = std::move(compiled); }

    std::uint64_t StatementLimit() const { return statementLimit_; }
    void SetStatementLimit(std::uint64_t limit) { statementLimit_ = limit; }

    TGetValueEvent OnGetValue;
    // Maps the file names the script's file routines are given; without it
    // every file name is refused.
    TFileNameMapper OnMapFileName;

    // Parses text against a registry; raises TScriptError on a syntax fault.
    static TCompiledScript Compile(const std::string& text,
                                   const TAdapterRegistry& registry = GlobalAdapter());

    // Runs the program and answers a unit's main result (Empty otherwise).
    // Objects the script created and did not free are freed at the end.
    // Raises TScriptError (message "Line n: ...") for any failure. The run
    // has a stack of its own size (ScriptStack.h).
    TVariant Run();

    // The run in progress (for handlers that call registered members), else null.
    TRunContext* CurrentRun() const { return currentRun_; }

private:
    TVariant RunHere();

    TRunContext* currentRun_ = nullptr;
    const TAdapterRegistry& registry_;
    std::string source_;
    TCompiledScript compiled_;
    std::uint64_t statementLimit_ = DefaultStatementLimit;
};

} // namespace platform::script
