// The script interpreter's cost: a detail-row script read once and run per
// row, a loop of plain statements, and a text grown by appends beside a
// string list grown by Add (the same count of each).
#include "platform/script/ScriptProgram.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::script;

// The script asks its context for RowText and PageIndex. With AnswerContext's row text, Copy from
// position 3 followed by Trim gives "Totale riga 12345", which contains "TOT", so the five-append
// loop branch runs.
const char* const RowScript = "var s: string; i: Integer;\n"
                              "begin\n"
                              "  s := Trim(Copy(RowText, 3, 20));\n"
                              "  if Pos('TOT', UpperCase(s)) > 0 then\n"
                              "    for i := 1 to 5 do s := s + IntToStr(i)\n"
                              "  else\n"
                              "    s := FormatFloat('000', PageIndex) + '@' + s;\n"
                              "end";

// Marks every name as answered. A seven-letter name ("RowText") gets the row text, and anything
// else, such as PageIndex, gets 3.
void AnswerContext(TScriptProgram&, const std::string& name, TVariant& value, std::span<TVariant>,
                   bool& done) {
    done = true;
    value = name.size() == 7 ? TVariant("  Totale riga 12345") : TVariant(3);
}

// Compiles the script once outside the timed loop, so each iteration times only building a program
// and running it. Compare it with BM_RowScriptParsedEachRun to see what parsing costs.
void BM_RowScriptParsedOnce(benchmark::State& state) {
    TCompiledScript compiled = TScriptProgram::Compile(RowScript);
    for (auto _ : state) {
        TScriptProgram program;
        program.SetCompiled(compiled);
        program.OnGetValue = AnswerContext;
        benchmark::DoNotOptimize(program.Run());
    }
}
BENCHMARK(BM_RowScriptParsedOnce);

// Sets the source on every iteration, so parsing is timed along with the run.
void BM_RowScriptParsedEachRun(benchmark::State& state) {
    for (auto _ : state) {
        TScriptProgram program;
        program.SetSource(RowScript);
        program.OnGetValue = AnswerContext;
        benchmark::DoNotOptimize(program.Run());
    }
}
BENCHMARK(BM_RowScriptParsedEachRun);

// s is reset to 0 whenever it passes 1000, which keeps it small across all 100000 passes.
void BM_StatementLoop(benchmark::State& state) {
    TCompiledScript compiled =
        TScriptProgram::Compile("var i, s: Integer; begin for i := 1 to 100000 do begin s := s + i mod 7; if "
                                "s > 1000 then s := 0 end end");
    for (auto _ : state) {
        TScriptProgram program;
        program.SetCompiled(compiled);
        program.Run();
    }
    // One item is one pass of the script's loop.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_StatementLoop);

// Runs "<start> for i := 1 to count do <statement>" once per iteration.
void RunCountedLoop(benchmark::State& state, const std::string& declarations, const std::string& start,
                    const std::string& statement) {
    // The benchmark argument becomes the loop bound in the script text. For example,
    // BM_TextAppends with 100000 compiles "var i: Integer; s: string;\nbegin  for i := 1 to 100000
    // do s := s + 'x' end".
    const std::string count = std::to_string(state.range(0));
    TCompiledScript compiled =
        TScriptProgram::Compile("var i: Integer; " + declarations + "\nbegin " + start + " for i := 1 to " +
                                count + " do " + statement + " end");
    for (auto _ : state) {
        TScriptProgram program;
        program.SetCompiled(compiled);
        program.Run();
    }
    // Items are loop passes, so appends and Adds report comparable rates.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextAppends(benchmark::State& state) {
    RunCountedLoop(state, "s: string;", "", "s := s + 'x'");
}
BENCHMARK(BM_TextAppends)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StringListAdds(benchmark::State& state) {
    // The list is created before the loop, and each pass adds one entry.
    RunCountedLoop(state, "l: TStringList;", "l := TStringList.Create;", "l.Add('x')");
}
BENCHMARK(BM_StringListAdds)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
