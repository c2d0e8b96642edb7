// The class library's string list as template scripts use it: its lines,
// texts, name=value pairs, sorting and duplicate rules, and its failures.
#include "ScriptTestSupport.h"
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using namespace platform::script;

// Runs a script whose list L is created before and freed after source;
// answers the lines it logged, joined with "|".
std::string RunWithList(const std::string& source) {
    // Each call builds its own program and its own log on the registry StandardRegistry returns,
    // so no case sees lines logged by another.
    TScriptProgram program(scripttest::StandardRegistry());
    std::string log;
    // The handler answers only a call named Log, matched without regard to case by SameText, with
    // exactly one argument. Any other name or argument count leaves done false and value
    // untouched.
    program.OnGetValue = [&log](TScriptProgram&, const std::string& name, TVariant& value,
                                std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            // The separator goes before every line except when nothing is logged yet: logging 'a'
            // then 'b' gives "a|b". Because the test is on the accumulated text, a first logged
            // line that is empty is followed by a line with no leading "|".
            log += (log.empty() ? "" : "|") + args[0].AsText();
            // Marks the call as answered; value stays as it was, so Log yields nothing useful to
            // the script.
            done = true;
        }
    };
    // Every row's source runs inside one try after L is created, with L2, O1, O2, P, M and X
    // already declared. An exception skips the rest of the row and logs "ClassName: Message",
    // which is why failure rows end with that text after any earlier lines: "capacity below the
    // count" expects "2|EStringListError: ...". L.Free runs only after the except block, so the
    // row must leave L assigned, and the source must be a bare statement sequence.
    program.SetSource("var L, L2: TStringList; O1, O2: TList; P: TPersistent; M: TMemoryStream; X: Integer;\n"
                      "begin L := TStringList.Create; try\n" + source +
                      "\nexcept on E: Exception do Log(E.ClassName + ': ' + E.Message) end; L.Free end");
    // Run's result is dropped; a row is judged only by what it logged.
    program.Run();
    return log;
}

// Name labels the trace, Source is statements placed inside the wrapper above, and Expected is the
// log joined with "|", or "" when nothing is logged.
struct TCase {
    const char* Name;
    const char* Source;
    const char* Expected;
};

// The span lets each test's array of rows bind directly. EXPECT_EQ rather than an assert lets one
// wrong row be reported without hiding the rest, and SCOPED_TRACE names the row in the failure
// message.
void ExpectCases(std::span<const TCase> cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunWithList(c.Source), c.Expected);
    }
}

TEST(ScriptStringList, TheWholeList) {
    // "comma text is read with quotes and blanks": the input 'a, "b c",d e,"x""y"' yields five
    // lines. The blank after the first comma is dropped, the quoted "b c" keeps its space, the
    // unquoted "d e" splits at its blank into d and e, and the doubled quote becomes one. In
    // "names and values", Names[2] of 'nota' is empty, hence "B2.". Setting Values['a'] to ''
    // deletes that line, so 'c=3' moves to index 2.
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
    // Runs the basic list rows in the order listed.
    ExpectCases(cases);
}

// Find, the objects kept with the lines, copying between lists and moving
// lines: where a list is easily got wrong.
TEST(ScriptStringList, FindObjectsAndCopies) {
    // Find on the sorted list b,d,f: 'c' is absent and X becomes 1, where it would be inserted.
    // 'D' matches d at 1 without regard to case. 'z' gives X = 3, the count. SaveToStream of a,b
    // reports Size 6, so position 3 is where the second line begins and loading from there yields
    // only b. Adding and deleting each million-character line never raises, so the size bound
    // depends only on what the list still holds.
    const TCase cases[] = {
        {"find in a sorted list: found or the place it would take",
         "L.Sorted := True; L.CommaText := 'd,b,f'; Log(L.Find('c', X)); Log(X); Log(L.Find('D', X)); Log(X); "
         "Log(L.Find('z', X)); Log(X); Log(L.IndexOf('F'))",
         "False|1|True|1|False|3|2"},
        {"find gives the first of equal lines",
         "L.Duplicates := dupAccept; L.Sorted := True; L.CommaText := 'b,a,B,c'; Log(L.Find('b', X)); Log(X)",
         "True|1"},
        {"duplicates are only looked for in a sorted list",
         "L.Duplicates := dupError; L.Add('x'); L.Add('x'); Log(L.Count)", "2"},
        {"objects travel with their lines",
         "O1 := TList.Create; O2 := TList.Create; L.AddObject('b', O1); L.AddObject('a', O2); L.Add('c'); "
         "Log(L.IndexOfObject(O2)); L.Sort; Log(L.Objects[0] = O2); Log(L.Objects[1] = O1); "
         "Log(Assigned(L.Objects[2])); L.Exchange(0, 2); Log(L.IndexOfObject(O2)); L.Delete(0); "
         "Log(L.IndexOfObject(O1)); L.InsertObject(0, 'z', O1); Log(L.CommaText); Log(L.IndexOfObject(O1))",
         "1|True|True|False|2|0|z,b,a|0"},
        {"objects written by index", "L.Add('a'); L.Add('b'); L.Objects[1] := L; Log(L.IndexOfObject(L)); "
                                     "Log(L.Objects[1] = L); L.Objects[1] := nil; Log(L.IndexOfObject(L))",
         "1|True|-1"},
        {"objects beyond the list", "L.Add('a'); Log(Assigned(L.Objects[1]))",
         "EStringListError: List index out of bounds (1)"},
        {"assign copies lines and objects",
         "L2 := TStringList.Create; L.AddObject('x', L2); L.Add('y'); L2.Add('old'); L2.Assign(L); "
         "Log(L2.CommaText); Log(L2.Objects[0] = L2); L.Clear; Log(L2.Count)",
         "x,y|True|2"},
        {"assign into a sorted list sorts and drops duplicates",
         "L2 := TStringList.Create; L2.Sorted := True; L.CommaText := 'c,a,c,b'; L2.Assign(L); Log(L2.CommaText)",
         "a,b,c"},
        {"assign from nil", "L.Assign(nil)", "EConvertError: Cannot assign a nil to a TStringList"},
        {"assign from another kind", "L.Assign(TList.Create)", "EConvertError: Cannot assign a TList to a TStringList"},
        {"assign through TPersistent", "L2 := TStringList.Create; L2.Add('q'); P := L; P.Assign(L2); Log(L.Text)",
         "q\r\n"},
        {"add strings appends, also a list to itself",
         "L2 := TStringList.Create; L2.CommaText := 'b,c'; L.Add('a'); L.AddStrings(L2); Log(L.CommaText); "
         "L.AddStrings(L); Log(L.Count)",
         "a,b,c|6"},
        {"append and equals (letter case counts)",
         "L2 := TStringList.Create; L.Append('a'); L2.Add('a'); Log(L.Equals(L2)); L2[0] := 'A'; "
         "Log(L.Equals(L2))",
         "True|False"},
        {"move keeps the object",
         "L.CommaText := 'a,b,c'; L.Objects[0] := L; L.Move(0, 2); Log(L.CommaText); Log(L.IndexOfObject(L))",
         "b,c,a|2"},
        {"move in a sorted list loses nothing",
         "L.CommaText := 'a,b'; L.Sorted := True; try L.Move(0, 1) except on E: Exception do Log(E.Message) end; "
         "Log(L.CommaText)",
         "Operation not allowed on sorted list|a,b"},
        {"move beyond the list", "L.CommaText := 'a,b'; L.Move(0, 2)",
         "EStringListError: List index out of bounds (2)"},
        {"a list cannot grow without bound",
         "for X := 1 to 100 do L.Add(StringOfChar('x', 1000000))", "EOutOfMemory: Out of memory"},
        {"nor can its lines", "L.Add(StringOfChar('x', 40000000)); L[0] := L[0] + L[0]",
         "EOutOfMemory: Out of memory"},
        {"the bound counts what was deleted",
         "for X := 1 to 100 do begin L.Add(StringOfChar('x', 1000000)); L.Delete(0) end; Log(L.Count)", "0"},
        {"capacity below the count", "L.CommaText := 'a,b'; L.Capacity := 10; Log(L.Capacity); L.Capacity := 1",
         "2|EStringListError: List capacity out of bounds (1)"},
        {"a string list through a stream",
         "M := TMemoryStream.Create; L.CommaText := 'a,b'; L.SaveToStream(M); Log(M.Size); M.Position := 0; "
         "L2 := TStringList.Create; L2.LoadFromStream(M); Log(L2.CommaText); M.Position := 3; "
         "L2.LoadFromStream(M); Log(L2.CommaText)",
         "6|a,b|b"},
    };
    // Runs the find, object, copy, bound and stream rows.
    ExpectCases(cases);
}

// Lines compare as AnsiCompareText: accented letters by their base letter,
// their case folded as AnsiUpperCase folds it.
TEST(ScriptStringList, AccentedLettersCompareWithoutCase) {
    // Sorting follows the base letter, yet an accented line and its unaccented twin stay distinct:
    // in the sorted row both Erica lines are kept, and IndexOf('ELITE') is -1. Only the case of an
    // accented letter is folded, so its capital and small form match.
    const TCase cases[] = {
        {"sorted by the base letter", "L.CommaText := 'Zeta,\xC8rica,Enzo,Fabio'; L.Sort; Log(L.CommaText)",
         "Enzo,\xC8rica,Fabio,Zeta"},
        {"a sorted list keeps that order",
         "L.Sorted := True; L.Add('Zeta'); L.Add('\xE8rica'); L.Add('Erica'); L.Add('Fabio'); Log(L.CommaText)",
         "Erica,\xE8rica,Fabio,Zeta"},
        {"IndexOf folds accented capitals",
         "L.Add('x'); L.Add('\xE8lite'); Log(L.IndexOf('\xC8LITE')); Log(L.IndexOf('ELITE'))", "1|-1"},
        {"Find on a sorted list",
         "L.Sorted := True; L.Add('\xE0ncora'); L.Add('zeta'); Log(L.Find('\xC0NCORA', X)); Log(X); "
         "Log(L.Find('ancora', X))",
         "True|0|False"},
        {"a sorted list ignores an accented duplicate in another case",
         "L.Sorted := True; L.Add('\xE8'); L.Add('\xC8'); Log(L.Count)", "1"},
        {"Values and IndexOfName",
         "L.Add('a=0'); L.Add('\xC8=1'); Log(L.Values['\xE8']); Log(L.IndexOfName('\xE8')); "
         "Log(L.IndexOfName('e')); L.Values['\xE8'] := '2'; Log(L.Count); Log(L.Values['\xC8']); "
         "L.Values['\xE8'] := ''; Log(L.Count)",
         "1|1|-1|2|2|1"},
    };
    // Runs the accented-letter rows.
    ExpectCases(cases);
}

} // namespace
