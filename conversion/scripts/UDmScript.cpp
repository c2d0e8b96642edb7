/*
 * Runs event scripts against a conversion document. Each hook creates a fresh TDMScript, fills its
 * event fields (document, event type, page, row, file) and runs the script text, or its compiled
 * form from a TScriptCache keyed by text. While it runs, the program's identifier lookups go
 * through OnGetValue to JvInterpreterProgram1GetValue, which answers from those fields and a few
 * host routines. Script, library and standard errors are caught and written to the host's log.
 */
#include "conversion/scripts/UDmScript.h"

#include "conversion/UDmMotore.h"
#include "conversion/scripts/ScriptFileNames.h"
#include "core/Text.h"
#include "platform/script/routines/StandardFormat.h"
#include "platform/system/ShellExecute.h"

#include <memory>

namespace conversion {

using platform::script::TAdapterRegistry;
using platform::script::TCompiledScript;
using platform::script::TScriptObject;
using platform::script::TScriptProgram;
using platform::script::TVariant;

TDMScript::TDMScript(TScriptLog log, const TAdapterRegistry& registry, TScriptLog debug)
    : JvInterpreterProgram1(registry), log_(std::move(log)), debug_(std::move(debug)), registry_(registry) {
    // Routes each identifier lookup of the program to JvInterpreterProgram1GetValue of this
    // module.
    JvInterpreterProgram1.OnGetValue = [this](TScriptProgram& sender, const std::string& identifier,
                                              TVariant& value, std::span<TVariant> args, bool& done) {
        JvInterpreterProgram1GetValue(sender, identifier, value, args, done);
    };
}

void TDMScript::RunScript(const std::string& text) {
    JvInterpreterProgram1.SetSource(text);
    Run();
}

void TDMScript::RunScript(const TCompiledScript& compiled) {
    JvInterpreterProgram1.SetCompiled(compiled);
    Run();
}

void TDMScript::Run() {
    // Errors end the script but are not rethrown: script errors go to the debug log with their
    // position and to the log as text, other library and standard errors to the log, all at level
    // 0.
    try {
        JvInterpreterProgram1.Run();
    } catch (const platform::script::TScriptError& e) {
        if (debug_)
            debug_(0, e.Message()); // "Line n: ..."
        AddLog(0, e.Text());
    } catch (const core::Exception& e) {
        AddLog(0, e.Message());
    } catch (const std::exception& e) {
        AddLog(0, e.what());
    }
}

void TDMScript::AddLog(int level, const std::string& text) {
    // With no log callback the message is dropped.
    if (log_)
        log_(level, text);
}

namespace {

// Routines taking one argument report too few or too many as a script failure.
void RequireOneArgument(std::span<TVariant> args) {
    if (args.size() != 1)
        throw platform::script::TScriptFailure(args.empty() ? "Not enough parameters"
                                                            : "Too many actual parameters");
}

} // namespace

void TDMScript::JvInterpreterProgram1GetValue(TScriptProgram& sender, const std::string& identifier,
                                              TVariant& value, std::span<TVariant> args, bool& done) {
    using core::SameText;
    auto text = [&](const std::string& field) {
        value = TVariant(field);
        done = true;
    };
    // An identifier not listed here leaves value and done untouched.
    if (SameText(identifier, "EventType"))
        return text(EventType);
    if (SameText(identifier, "Operation"))
        return text(Operation);
    if (SameText(identifier, "OperationName"))
        return text(OperationName);
    if (SameText(identifier, "User_Spool"))
        return text(User_Spool);
    if (SameText(identifier, "RowText"))
        return text(RowText);
    if (SameText(identifier, "FileName"))
        return text(FileName);
    if (SameText(identifier, "PageIndex") || SameText(identifier, "RowType")) {
        // PageIndex and RowType are given to the script as 32-bit integers.
        value = TVariant(static_cast<std::int32_t>(SameText(identifier, "PageIndex") ? PageIndex : RowType));
        done = true;
        return;
    }
    if (SameText(identifier, "Document")) {
        // The document is passed as a script object; one that is not a TScriptObject passes a null
        // pointer to TVariant::Object.
        value = TVariant::Object(dynamic_cast<TScriptObject*>(Document));
        done = true;
        return;
    }
    if (SameText(identifier, "ShowMessage")) {
        // ShowMessage yields null and shows nothing.
        value = TVariant::Null();
        done = true;
        return;
    }
    if (SameText(identifier, "DetailLayerIndexOfName")) {
        RequireOneArgument(args);
        // The layer name is @, DetailIndex formatted with the pattern 000, @ and the argument,
        // e.g. @007@Total for index 7 and Total; it is looked up through the document's
        // LayerIndexOfName.
        std::string name = "@" + platform::script::FormatFloat("000", DetailIndex) + "@" + args[0].AsText();
        auto* document = dynamic_cast<TScriptObject*>(Document);
        if (!document || !sender.CurrentRun())
            throw platform::script::TScriptFailure("Nil object: cannot use 'LayerIndexOfName'");
        TVariant arg(name);
        value = registry_.CallMethod(*sender.CurrentRun(), *document, "LayerIndexOfName", std::span(&arg, 1));
        done = true;
        return;
    }
    if (SameText(identifier, "ShellExecute")) {
        // Failures converting the arguments or starting are ignored.
        try {
            // Only exactly six arguments make the call; any other count, or an error, leaves value
            // as it was while done is still set.
            if (args.size() == 6) {
                std::uint32_t result =
                    platform::system::ShellExecute(args[0].AsInteger(), args[1].AsText(), args[2].AsText(),
                                                   args[3].AsText(), args[4].AsText(), args[5].AsInteger());
                // Results above the int32 range become doubles so they do not turn negative.
                value = result <= 0x7FFFFFFFu ? TVariant(static_cast<std::int32_t>(result))
                                              : TVariant(static_cast<double>(result));
            }
        } catch (const std::exception&) {
        }
        done = true;
        return;
    }
    if (SameText(identifier, "AddLog")) {
        RequireOneArgument(args);
        AddLog(0, args[0].AsText());
        done = true;
    }
}

namespace {

// Runs script in a fresh script data module set up by setUp, and frees it.
template <class SetUp> void RunHook(const TScriptHost& host, const std::string& script, SetUp setUp) {
    // Blank scripts create no module at all.
    if (core::IsBlank(script))
        return;
    // Without a host registry the global adapter registry is used, for compiling and for calls
    // alike.
    const TAdapterRegistry& registry = host.Registry ? *host.Registry : platform::script::GlobalAdapter();
    auto module = std::make_unique<TDMScript>(host.Log, registry, host.Debug);
    module->User_Spool = host.User_Spool;
    module->JvInterpreterProgram1.OnMapFileName = host.MapFileName;
    module->JvInterpreterProgram1.SetStatementLimit(host.StatementLimit);
    // setUp runs after the host values are set, so it can override them.
    setUp(*module);
    if (!host.Cache) {
        module->RunScript(script);
        return;
    }
    TCompiledScript compiled;
    try {
        // Compile errors from the cache are logged like run errors, and the script is then not
        // run.
        compiled = host.Cache->Get(script, registry);
    } catch (const platform::script::TScriptError& e) {
        if (host.Debug)
            host.Debug(0, e.Message());
        module->AddLog(0, e.Text());
        return;
    } catch (const core::Exception& e) {
        module->AddLog(0, e.Message());
        return;
    }
    // The module, and with it the program, is freed when this returns.
    module->RunScript(compiled);
}

} // namespace

void RunPageScript(const TScriptHost& host, core::TObject* box, int pageIndex, const std::string& script) {
    RunHook(host, script, [&](TDMScript& m) {
        m.Document = box;
        m.EventType = "Page";
        m.Operation = "None";
        m.PageIndex = pageIndex;
        // A page event has no row: RowType -1 and DetailIndex 0.
        m.RowType = -1;
        m.DetailIndex = 0;
    });
}

void RunDetailScript(const TScriptHost& host, core::TObject* box, int pageIndex, const std::string& line,
                     int rowType, int rowIndex, const std::string& script) {
    RunHook(host, script, [&](TDMScript& m) {
        m.Document = box;
        // Engine is set only for detail events.
        m.Engine = host.Engine;
        m.EventType = "Detail";
        m.Operation = "None";
        m.PageIndex = pageIndex;
        m.RowType = rowType;
        m.DetailIndex = rowIndex;
        m.RowText = line;
    });
}

void RunDocumentScript(const TScriptHost& host, core::TObject* box, const std::string& script) {
    RunHook(host, script, [&](TDMScript& m) {
        m.Document = box;
        m.EventType = "Document";
        m.Operation = "None";
    });
}

void RunOperationScript(const TScriptHost& host, core::TObject* box, const std::string& operation,
                        const std::string& fileName, const std::string& script) {
    RunHook(host, script, [&](TDMScript& m) {
        m.Document = box;
        m.EventType = "Operation";
        m.Operation = operation;
        m.FileName = fileName;
    });
}

TScriptHost ScriptHostOf(TDMMotore& engine, TScriptCache* cache) {
    TScriptHost host;
    // The callbacks hold engine by reference, so the host must not outlive it; the debug callback
    // drops the level.
    host.Log = [&engine](int level, const std::string& text) { engine.Log(level, text); };
    host.Debug = [&engine](int, const std::string& text) { engine.DebugLog(text); };
    host.MapFileName = [&engine](const std::string& name) { return MapScriptFileName(engine, name); };
    host.User_Spool = engine.Utente;
    host.Engine = &engine;
    host.Cache = cache;
    return host;
}

std::string GetScript(const TRuleTable<TScriptRow>& scripts, int event) {
    // The first row for the event wins; with none the result is an empty string.
    for (const TScriptRow& row : scripts)
        if (row.Event == event)
            return row.Pas;
    return {};
}

TCompiledScript TScriptCache::Get(const std::string& text, const TAdapterRegistry& registry) {
    // Compiled scripts are keyed by text alone, so a text keeps the result of its first compile,
    // made with that call's registry.
    auto found = compiled_.find(text);
    if (found != compiled_.end())
        return found->second;
    TCompiledScript compiled = TScriptProgram::Compile(text, registry);
    // The result is returned by value, both on a hit and after compiling.
    compiled_.emplace(text, compiled);
    return compiled;
}

} // namespace conversion
