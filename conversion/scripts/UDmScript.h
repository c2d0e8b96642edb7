#pragma once
// The script data module: one per script run, holding the run's context
// (event, operation, page, row, file, spool user, document, engine) and
// answering the identifiers a template script reads it through. The four
// hooks the composition calls make one, run the event's script in it and
// free it again.
#include "conversion/templates/RuleTable.h"
#include "conversion/templates/TemplateRows.h"
#include "core/Object.h"
#include "platform/script/ScriptProgram.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace conversion {

class TDMMotore;

// Where a script's log lines go: the engine's log relay (level, text).
using TScriptLog = std::function<void(int level, const std::string& text)>;

class TDMScript : public core::TObject {
public:
    // log is the engine's log relay (may be empty: the lines are dropped);
    // debug, when given, takes the debug lines (a failure with its line).
    explicit TDMScript(TScriptLog log,
                       const platform::script::TAdapterRegistry& registry = platform::script::GlobalAdapter(),
                       TScriptLog debug = nullptr);

    platform::script::TScriptProgram JvInterpreterProgram1;

    std::string EventType;
    std::string Operation;
    std::string OperationName; // never set: always empty
    int PageIndex = -1;
    int RowType = -1;
    int DetailIndex = -1;
    std::string RowText;
    std::string FileName;
    std::string User_Spool;
    core::TObject* Document = nullptr; // the document being composed
    TDMMotore* Engine = nullptr;       // set by the detail-row hook only

    // Loads text as the program's source and runs it. A failure while it is
    // read or run is written as a general line holding only its message, and
    // as a debug line with the script line it happened on.
    void RunScript(const std::string& text);
    // The same with a program read before (see TScriptCache).
    void RunScript(const platform::script::TCompiledScript& compiled);

    // Passes text to the engine's log relay at level.
    void AddLog(int level, const std::string& text);

    // Answers the context identifiers, compared without regard to case.
    void JvInterpreterProgram1GetValue(platform::script::TScriptProgram& sender,
                                       const std::string& identifier, platform::script::TVariant& value,
                                       std::span<platform::script::TVariant> args, bool& done);

private:
    void Run();

    TScriptLog log_;
    TScriptLog debug_;
    const platform::script::TAdapterRegistry& registry_;
};

// The scripts of a template read once: each text is parsed at its first run
// and reused by later runs (each run still starts with fresh variables).
class TScriptCache {
public:
    // The parsed text; a text that does not parse raises TScriptError.
    platform::script::TCompiledScript Get(const std::string& text,
                                          const platform::script::TAdapterRegistry& registry);
    void Clear() { compiled_.clear(); }

private:
    std::unordered_map<std::string, platform::script::TCompiledScript> compiled_;
};

// What the hooks take from the conversion engine.
struct TScriptHost {
    TScriptLog Log;   // the engine's log relay
    TScriptLog Debug; // the engine's debug lines (may be empty)
    // Maps the file names the script's file routines get; without it they
    // are refused.
    platform::script::TFileNameMapper MapFileName;
    std::string User_Spool; // the spool header's Utente
    TDMMotore* Engine = nullptr;
    TScriptCache* Cache = nullptr; // optional: parse each script text once
    std::uint64_t StatementLimit = platform::script::TScriptProgram::DefaultStatementLimit;
    const platform::script::TAdapterRegistry* Registry = nullptr; // the global registry when null
};

// The host of an engine: its log relay and debug lines, its spool's Utente,
// its drive table for file names, and itself; cache, when given, keeps the
// template's scripts read once.
TScriptHost ScriptHostOf(TDMMotore& engine, TScriptCache* cache = nullptr);

// The four hooks. Each does nothing for a script text that is blank;
// pageIndex is the document's current page index. Scripts reach box under
// "Document" when it is a script object (platform::script::TScriptObject).
void RunPageScript(const TScriptHost& host, core::TObject* box, int pageIndex, const std::string& script);
void RunDetailScript(const TScriptHost& host, core::TObject* box, int pageIndex, const std::string& line,
                     int rowType, int rowIndex, const std::string& script);
void RunDocumentScript(const TScriptHost& host, core::TObject* box, const std::string& script);
void RunOperationScript(const TScriptHost& host, core::TObject* box, const std::string& operation,
                        const std::string& fileName, const std::string& script);

// The script events of a template's script table.
enum TScriptEvent {
    ScriptEventPage = 0,
    ScriptEventDetail = 1,
    ScriptEventDocument = 2,
    ScriptEventOperation = 3
};

// The Pas text of the first script row for event, empty when there is none.
std::string GetScript(const TRuleTable<TScriptRow>& scripts, int event);

} // namespace conversion
