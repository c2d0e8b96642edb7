// The class library's string list as template scripts use it: its lines,
// texts, name=value pairs, sorting and duplicate rules, and its failures.
#include "ScriptTestSupport.h"
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::script;

// Runs a script whose list L is created before and freed after source;
// answers the lines it logged, joined with "|".
std::string RunWithList(const std::string& source) {
    TScriptProgram program(scripttest::StandardRegistry());
    std::string log;
    program.OnGetValue = [&log](TScriptProgram&, const std::string& name, TVariant& value,
                                std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            log += (log.empty() ? "" : "|") + args[0].AsText();
            done = true;
        }
    };
    program.SetSource("var L: TStringList; begin L := TStringList.Create; try\n" + source +
                      "\nexcept on E: Exception do Log(E.ClassName + ': ' + E.Message) end; L.Free end");
    program.Run();
    return log;
}

struct TCase {
    const char* Name;
    const char* Source;
    const char* Expected;
};

TEST(ScriptStringList, TheWholeList) {
    const TCase cases[] = {
        {"add, count, index",
         "Log(L.Add('a')); L.Add('b'); Log(L.Count); Log(L[1] + L.Strings[0]); Log(L is TStringList)",
         "0|2|ba|True"},
        {"insert, delete, clear",
         "L.Add('a'); L.Add('c'); L.Insert(1, 'b'); L.Insert(3, 'd'); Log(L.CommaText); L.Delete(0); "
         "Log(L.CommaText); L.Clear; Log(L.Count)",
         "a,b,c,d|b,c,d|0"},
        {"writing a line", "L.Add('a'); L[0] := 'x'; L.Strings[0] := L[0] + 'y'; Log(L[0])", "xy"},
        {"text",
         "L.Text := 'uno'#13#10'due'#10'tre'#13; Log(L.Count); Log(L.Text = "
         "'uno'#13#10'due'#13#10'tre'#13#10)",
         "3|True"},
        {"comma text quotes what needs it",
         "L.Add('a'); L.Add('b c'); L.Add('d\"e'); L.Add(''); Log(L.CommaText)", "a,\"b c\",\"d\"\"e\","},
        {"comma text is read with quotes and blanks",
         "L.CommaText := 'a, \"b c\",d e,\"x\"\"y\"'; Log(L.Count); Log(L[1] + '|' + L[2] + '|' + L[3] + '|' "
         "+ L[4])",
         "5|b c|d|e|x\"y"},
        {"one empty line", "L.Add(''); Log(L.CommaText)", "\"\""},
        {"delimited text",
         "L.Delimiter := ';'; L.DelimitedText := 'x;y;;z'; Log(L.Count); Log(L.Delimiter); L[1] := 'y y'; "
         "Log(L.DelimitedText)",
         "4|;|x;\"y y\";;z"},
        {"names and values",
         "L.Add('a=1'); L.Add('B=2'); L.Add('nota'); Log(L.Names[1] + L.Values['b'] + L.Names[2] + '.'); "
         "L.Values['c'] := '3'; L.Values['a'] := ''; Log(L.CommaText); Log(L.IndexOfName('C')); "
         "Log(L.IndexOfName('x'))",
         "B2.|B=2,nota,c=3|2|-1"},
        {"index of without regard to case",
         "L.Add('Alfa'); L.Add('beta'); Log(L.IndexOf('BETA')); Log(L.IndexOf('x'))", "1|-1"},
        {"sort", "L.CommaText := 'pera,Mela,banana,mela'; L.Sort; Log(L.CommaText); Log(L.Sorted)",
         "banana,Mela,mela,pera|False"},
        {"a sorted list ignores duplicates",
         "L.Sorted := True; L.Add('b'); L.Add('A'); L.Add('c'); Log(L.Add('a')); Log(L.CommaText); "
         "Log(L.Duplicates = dupIgnore)",
         "0|A,b,c|True"},
        {"a sorted list may accept duplicates",
         "L.Duplicates := dupAccept; L.Sorted := True; L.Add('b'); L.Add('a'); L.Add('B'); Log(L.Count); "
         "Log(L[0])",
         "3|a"},
        {"sorting an existing list",
         "L.CommaText := 'c,a,b'; L.Sorted := True; L.Add('aa'); Log(L.CommaText)", "a,aa,b,c"},
        {"duplicates refused", "L.Duplicates := dupError; L.Sorted := True; L.Add('x'); L.Add('X')",
         "EStringListError: String list does not allow duplicates"},
        {"no insert into a sorted list", "L.Sorted := True; L.Insert(0, 'x')",
         "EStringListError: Operation not allowed on sorted list"},
        {"index beyond the list", "L.Add('a'); Log(L[5])", "EStringListError: List index out of bounds (5)"},
        {"delete beyond the list", "L.Delete(-1)", "EStringListError: List index out of bounds (-1)"},
        {"files without a mapping", "L.SaveToFile('C:\\a.txt')",
         "EInOutError: Files are not available to this script: C:\\a.txt"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunWithList(c.Source), c.Expected);
    }
}

} // namespace
