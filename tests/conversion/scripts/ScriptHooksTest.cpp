// The template-script module: the hooks' context, the identifiers a script
// reads it through, the log lines, error handling and starting programs.
#include "conversion/LogSink.h"
#include "conversion/UDmMotore.h"
#include "conversion/scripts/UDmScript.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/ShellExecute.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace conversion;
using namespace platform::script;

// Records every log call as one string of the decimal level, a space and the message, so tests
// compare whole lines such as "0 before".
class TCollectLog : public TLogSink {
public:
    void WriteLog(int level, const std::string& message) override {
        Lines.push_back(std::to_string(level) + " " + message);
    }
    std::vector<std::string> Lines;
};

// A document standing in for the page engine's: the current page's layer
// names, answered through a registered LayerIndexOfName.
class TFakeDocument : public TScriptObject {
public:
    // The script sees a layer's position in this vector as its index, and names may repeat.
    std::vector<std::string> Layers;
};

// The immediately invoked lambda runs only on the first call, because a function-local static is
// initialized once. Every fixture and test then shares this one registry: the standard routines
// plus the document class with its two methods.
const TAdapterRegistry& Registry() {
    static TAdapterRegistry* registry = [] {
        static TAdapterRegistry r;
        RegisterStandardRoutines(r);
        r.AddClass<TFakeDocument>("ZorvGraphic", "TZorvPaintBox")
            .Method("LayerIndexOfName", 1,
                    [](TCall& c) {
                        const auto& layers = c.SelfAs<TFakeDocument>().Layers;
                        std::string name = c.Text(0);
                        // The scan runs from the last name down, so a repeated name answers its
                        // highest index. In DocumentAndDetailLayerNames, "@000@Total" sits at 0
                        // and 3, and 3 comes back.
                        for (std::size_t i = layers.size(); i-- > 0;)
                            if (layers[i] == name)
                                return TVariant(static_cast<std::int32_t>(i));
                        // With no match the answer is -1, which the tests read as no layer.
                        return TVariant(-1);
                    })
            .Method("LayersCount", 0, [](TCall& c) {
                // Counts every name, prefixed or not, so five names answer 5.
                return TVariant(static_cast<std::int32_t>(c.SelfAs<TFakeDocument>().Layers.size()));
            });
        return &r;
    }();
    return *registry;
}

// Each test gets a new log, document and host. The host's Log callback forwards each script line
// into log, where Log() and log.Lines read it.
struct THooks : ::testing::Test {
    TCollectLog log;
    TFakeDocument document;
    TScriptHost host;
    THooks() {
        host.Log = [this](int level, const std::string& text) { log.WriteLog(level, text); };
        // The script's User_Spool identifier reads this value, as the ContextScript lines show.
        host.User_Spool = "ROSSI";
        host.Registry = &Registry();
        host.Engine = reinterpret_cast<TDMMotore*>(this);
    }
    // Puts '|' between the lines and none at either end; an empty log gives "".
    std::string Log() const {
        std::string joined;
        for (const std::string& line : log.Lines)
            joined += (joined.empty() ? "" : "|") + line;
        return joined;
    }
};

// Logs every context identifier in one comma-separated line. OperationName is bracketed so that
// its empty value still shows as "[]".
const char* const ContextScript =
    "begin AddLog(EventType + ',' + Operation + ',' + IntToStr(PageIndex) + ',' + "
    "IntToStr(RowType) + ',' + RowText + ',' + FileName + ',' + User_Spool + ',[' + "
    "OperationName + ']') end";

// The expected lines show the defaults: PageIndex and RowType read -1 where a hook does not take
// them, and Operation reads "None" outside the operation hook. RowText and FileName read empty,
// and the detail hook's last argument, 7, shows in none of these identifiers.
TEST_F(THooks, EachHookSetsItsContext) {
    RunPageScript(host, &document, 2, ContextScript);
    RunDetailScript(host, &document, 2, "  0001 WIDGET", 4, 7, ContextScript);
    RunDocumentScript(host, &document, ContextScript);
    RunOperationScript(host, &document, "SALVA", "/out/a.pdf", ContextScript);
    RunOperationScript(host, &document, "STAMPA", "", ContextScript);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "0 Page,None,2,-1,,,ROSSI,[]",
                             "0 Detail,None,2,4,  0001 WIDGET,,ROSSI,[]",
                             "0 Document,None,-1,-1,,,ROSSI,[]",
                             "0 Operation,SALVA,-1,-1,,/out/a.pdf,ROSSI,[]",
                             "0 Operation,STAMPA,-1,-1,,,ROSSI,[]",
                         }));
}

// Both a routine name (addlog) and the context identifiers match whatever their letter case.
TEST_F(THooks, IdentifiersInAnyLetterCase) {
    RunDetailScript(host, &document, 3, "line", 1, 0,
                    "begin addlog(IntToStr(pageindex) + eventTYPE + ROWTEXT + user_spool) end");
    EXPECT_EQ(Log(), "0 3DetaillineROSSI");
}

TEST_F(THooks, DocumentAndDetailLayerNames) {
    // The three-digit number in the prefix that DetailLayerIndexOfName looks for comes from the
    // hook. It is 000 for this page hook and the detail hook's last argument for that hook, so 7
    // gives @007@. For the document hook it is -001.
    document.Layers = {"@000@Total", "@007@Total", "Title", "@000@Total", "@-001@Other"};
    const char* script = "begin AddLog(IntToStr(DetailLayerIndexOfName('Total')) + ' of ' + "
                         "IntToStr(Document.LayersCount)) end";
    RunPageScript(host, &document, 0, script);             // @000@Total: the last one
    RunDetailScript(host, &document, 0, "", 1, 7, script); // @007@Total
    RunDocumentScript(host, &document, script);            // @-001@Total: none
    // The operation hook also answers -1, while LayersCount counts all five names in every hook.
    RunOperationScript(host, &document, "SALVA", "x", script);
    EXPECT_EQ(Log(), "0 3 of 5|0 1 of 5|0 -1 of 5|0 -1 of 5");
}

// Document reads nil when the object is no TScriptObject. The error the second call logs names
// LayerIndexOfName, so DetailLayerIndexOfName goes through the document's own method. The
// comparison logs as "True".
TEST_F(THooks, ADocumentThatIsNoScriptObjectReadsAsNil) {
    core::TObject plain;
    RunPageScript(host, &plain, 0, "begin AddLog(Document = nil); AddLog(DetailLayerIndexOfName('x')) end");
    EXPECT_EQ(Log(), "0 True|0 Nil object: cannot use 'LayerIndexOfName'");
}

// Text of only spaces, tabs and line breaks, or no text at all, runs nothing and logs nothing, not
// even a parse error.
TEST_F(THooks, BlankScriptsDoNothing) {
    RunPageScript(host, &document, 0, "  \r\n\t ");
    RunDocumentScript(host, &document, "");
    EXPECT_TRUE(log.Lines.empty());
}

// A run error logs only its message and skips the statements after it, and the next call runs as
// usual. A parse error is logged in the same form and runs nothing.
TEST_F(THooks, ScriptErrorsAreLoggedWithTheirMessageAndTheRunEnds) {
    RunPageScript(host, &document, 0, "begin\n AddLog('before');\n NoSuchThing;\n AddLog('after')\nend");
    RunPageScript(host, &document, 0, "begin AddLog('next script runs') end");
    RunPageScript(host, &document, 0, "begin if then end");
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"0 before", "0 Undeclared identifier: 'NoSuchThing'",
                                        "0 next script runs", "0 Expression expected but 'THEN' found"}));
}

// The debug callback gets each error prefixed with "Line N: ", where N counts the script's lines
// from 1. The log keeps the bare message.
TEST_F(THooks, TheDebugLineKeepsTheScriptLine) {
    std::vector<std::string> debug;
    host.Debug = [&debug](int, const std::string& text) { debug.push_back(text); };
    TScriptCache cache;
    RunPageScript(host, &document, 0, "begin\n\n StrToInt('x')\nend");
    // From here the scripts go through the cache. A parse error and a run error still carry their
    // line in the debug text.
    host.Cache = &cache; // a script read once fails the same way
    RunPageScript(host, &document, 0, "begin\n if then end");
    RunPageScript(host, &document, 0, "begin\n AddLog(1 div 0)\nend");
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"0 'x' is not a valid integer value",
                                        "0 Expression expected but 'THEN' found", "0 Division by zero"}));
    EXPECT_EQ(debug, (std::vector<std::string>{"Line 3: 'x' is not a valid integer value",
                                               "Line 2: Expression expected but 'THEN' found",
                                               "Line 2: Division by zero"}));
}

TEST_F(THooks, AStuckScriptIsStoppedAndLogged) {
    // The limit counts executed statements per run. The empty loop body reaches it, and the run
    // ends with one log line that names the limit.
    host.StatementLimit = 10000;
    RunPageScript(host, &document, 0, "begin\n while True do\n  ;\nend");
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0], "0 Script stopped after 10000 statements");
}

// Even when the cache reuses the compiled script, each run starts its variables afresh, so n goes
// from 0 to 1 both times.
TEST_F(THooks, VariablesDoNotSurviveIntoTheNextEvent) {
    TScriptCache cache;
    host.Cache = &cache;
    const char* script = "var n: Integer; begin n := n + 1; AddLog(IntToStr(n)) end";
    RunPageScript(host, &document, 0, script);
    RunPageScript(host, &document, 1, script);
    EXPECT_EQ(Log(), "0 1|0 1");
}

TEST_F(THooks, ReadOnlyContextAndShowMessage) {
    // ShowMessage logs nothing here, while assigning to a context identifier is a logged error.
    RunPageScript(host, &document, 0, "begin ShowMessage('hi'); PageIndex := 5 end");
    EXPECT_EQ(Log(), "0 Cannot assign to 'PageIndex'");
}

// Of the two rows of event 1, the first is returned. An event with no row answers an empty string.
TEST_F(THooks, GetScriptTakesTheFirstRowOfTheEvent) {
    TRuleTable<TScriptRow> scripts;
    scripts.Insert({1, "detail"});
    scripts.Insert({3, "operation"});
    scripts.Insert({0, "page"});
    scripts.Insert({1, "second detail"});
    EXPECT_EQ(GetScript(scripts, ScriptEventDetail), "detail");
    EXPECT_EQ(GetScript(scripts, ScriptEventPage), "page");
    EXPECT_EQ(GetScript(scripts, ScriptEventOperation), "operation");
    EXPECT_EQ(GetScript(scripts, ScriptEventDocument), "");
}

// A temporary folder removed at the end of the test.
struct TTempFolder {
    // Root is the folder mkdtemp made and the one removed at the end; Path is Root itself or the
    // subfolder made inside it.
    std::filesystem::path Root;
    std::filesystem::path Path;
    explicit TTempFolder(const std::string& subfolder = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "scriptXXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside the buffer it is given, which is why
        // pattern's own data is passed.
        Root = mkdtemp(pattern.data());
        Path = subfolder.empty() ? Root : Root / subfolder;
        std::filesystem::create_directories(Path);
    }
    // Removing Root takes any subfolder and the files written there with it.
    ~TTempFolder() { std::filesystem::remove_all(Root); }
};

// Polls every 10 ms until the file appears or the hang guard's time runs out, then reads whatever
// lines the file holds. A file that never appears gives an empty vector.
std::vector<std::string> WaitForLines(const std::filesystem::path& file) {
    const auto end = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The working folder's name holds a space. The expected lines show the helper writing its working
// folder first and then one line per argument. Quoting splits as on a Windows command line, and
// $HOME, backquotes, ';' and '*' arrive as plain text.
TEST_F(THooks, ShellExecuteStartsAProgramWithoutAShell) {
    TTempFolder folder("blank dir");
    std::string program = std::string(IMPAGINEX_BIN_DIR) + "/ScriptArgsHelper";
    std::string script = "begin AddLog(IntToStr(ShellExecute(0, 'open', '" + program +
                         "', "
                         "'one \"two words\" \"say \"\"hi\"\"\" $HOME `id` ;rm *', '" +
                         folder.Path.string() + "', 1))) end";
    RunOperationScript(host, &document, "SALVA", "", script);
    ASSERT_EQ(log.Lines.size(), 1u);
    // ShellExecute answers above 32 on success. substr(2) drops the "0 " level prefix before the
    // number is parsed.
    EXPECT_GT(std::stoi(log.Lines[0].substr(2)), 32);
    std::vector<std::string> lines = WaitForLines(folder.Path / "args.txt");
    // The working folder is compared in canonical form, since the helper's first line shows it
    // resolved.
    EXPECT_EQ(lines, (std::vector<std::string>{std::filesystem::canonical(folder.Path).string(), "one",
                                               "two words", "say \"hi\"", "$HOME", "`id`", ";rm", "*"}));
}

// ScriptHostOf points Engine at the engine, sends the script's log lines to the engine's log and
// takes User_Spool from its Utente.
TEST(ScriptHost, AnEngineLendsItsLogAndSpoolUser) {
    TTempFolder folder;
    TCollectLog log;
    TDMMotore engine(log, folder.Path.string());
    engine.Utente = "BIANCHI";
    TScriptCache cache;
    TScriptHost host = ScriptHostOf(engine, &cache);
    EXPECT_EQ(host.Engine, &engine);
    // The log is emptied so that only the script's own line is compared.
    log.Lines.clear();
    // The document hook runs here with a null document.
    RunDocumentScript(host, nullptr, "begin AddLog('user ' + User_Spool) end");
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"0 user BIANCHI"}));
}

// The expected answers are 2 for a missing file or a program name that is not found, and 3 for a
// working folder that does not exist. They are 31 for a file that is no program and for the
// 'print' verb.
TEST_F(THooks, ShellExecuteAnswersWindowsErrorCodes) {
    TTempFolder folder;
    std::ofstream(folder.Path / "data.txt") << "not a program";
    std::string dir = folder.Path.string();
    struct {
        std::string Call;
        std::string Expected;
    } cases[] = {
        {"0, 'open', '" + dir + "/missing', '', '', 1", "0 2"},
        {"0, 'open', 'no-such-program-here', '', '', 1", "0 2"},
        {"0, 'open', 'ScriptArgsHelper', '', '" + dir + "/nope', 1", "0 3"},
        {"0, 'open', '" + dir + "/data.txt', '', '', 1", "0 31"},
        {"0, 'print', '/bin/true', '', '', 1", "0 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Call);
        log.Lines.clear();
        RunOperationScript(host, &document, "SALVA", "",
                           "begin AddLog(IntToStr(ShellExecute(" + c.Call + "))) end");
        EXPECT_EQ(Log(), c.Expected);
    }
    // Arguments that do not convert leave the answer unset: the script goes on.
    log.Lines.clear();
    // The first argument 'x' does not convert to an integer, so ShellExecute leaves its result
    // unset and r compares equal to ''.
    RunOperationScript(host, &document, "SALVA", "",
                       "var r: Variant; begin r := ShellExecute('x', 'open', '/bin/true', '', '', 1); "
                       "if r = '' then AddLog('unset') end");
    EXPECT_EQ(Log(), "0 unset");
}

// Blanks and tabs split arguments, and quotes group text and join with the text next to them. A
// doubled quote inside quotes gives one quote. Backslashes before a quote are halved, and an odd
// one left over makes the quote literal. Other backslashes stay, and an empty pair of quotes gives
// an empty argument.
TEST(ShellCommandLine, SplitsLikeAWindowsCommandLine) {
    using platform::system::SplitCommandLine;
    struct {
        const char* Text;
        std::vector<std::string> Args;
    } cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\file.txt", {"C:\\dir\\file.txt"}},
        {"\"\"", {""}},
        {"x\"y z\"w", {"xy zw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitCommandLine(c.Text), c.Args);
    }
}

} // namespace
