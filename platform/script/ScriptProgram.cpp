/*
 * Keeps a program's parsed tree and runs it. Run moves onto a stack of adequate size. RunHere then
 * parses when needed, adapts OnGetValue into a resolver, and runs a fresh TExecution while
 * CurrentRun points at it.
 */
#include "platform/script/ScriptProgram.h"

#include "platform/script/Evaluator.h"
#include "platform/script/Parser.h"
#include "platform/script/ScriptStack.h"

namespace platform::script {

void TScriptProgram::SetSource(std::string source) {
    source_ = std::move(source);
    // Dropping the tree, including one set through SetCompiled, forces a parse at the next run.
    compiled_.reset();
}

TCompiledScript TScriptProgram::Compile(const std::string& text, const TAdapterRegistry& registry) {
    return TCompiledScript(ParseProgram(text, registry));
}

TVariant TScriptProgram::Run() {
    TVariant result;
    RunOnScriptStack([this, &result] { result = RunHere(); });
    return result;
}

TVariant TScriptProgram::RunHere() {
    if (!compiled_)
        compiled_ = Compile(source_, registry_);
    // A handler that calls SetSource or SetCompiled during the run replaces compiled_, but this
    // local copy keeps the running tree alive.
    TCompiledScript program = compiled_; // stays alive whatever the handler does
    TExternalResolver resolver;
    // Without a handler the resolver stays empty.
    if (OnGetValue)
        resolver = [this](const std::string& name, TVariant& value, std::span<TVariant> args) {
            bool done = false;
            OnGetValue(*this, name, value, args, done);
            return done;
        };
    TExecution execution(*program, registry_, std::move(resolver), statementLimit_);
    execution.SetFileNameMapper(OnMapFileName);
    // TCurrent restores the previous currentRun_ whether RunHere returns or throws, so a nested
    // Run started from a handler leaves the outer run current again.
    struct TCurrent {
        TRunContext*& slot;
        TRunContext* saved;
        ~TCurrent() { slot = saved; }
    } current{currentRun_, currentRun_};
    currentRun_ = &execution;
    return execution.Run();
}

} // namespace platform::script
