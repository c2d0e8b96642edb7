// The script interpreter's cost: a detail-row script read once and run per
// row, and a loop of plain statements.
#include "platform/script/ScriptProgram.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::script;

const char* const RowScript = "var s: string; i: Integer;\n"
                              "begin\n"
                              "  s := Trim(Copy(RowText, 3, 20));\n"
                              "  if Pos('TOT', UpperCase(s)) > 0 then\n"
                              "    for i := 1 to 5 do s := s + IntToStr(i)\n"
                              "  else\n"
                              "    s := FormatFloat('000', PageIndex) + '@' + s;\n"
                              "end";

void AnswerContext(TScriptProgram&, const std::string& name, TVariant& value, std::span<TVariant>,
                   bool& done) {
    done = true;
    value = name.size() == 7 ? TVariant("  Totale riga 12345") : TVariant(3);
}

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

void BM_RowScriptParsedEachRun(benchmark::State& state) {
    for (auto _ : state) {
        TScriptProgram program;
        program.SetSource(RowScript);
        program.OnGetValue = AnswerContext;
        benchmark::DoNotOptimize(program.Run());
    }
}
BENCHMARK(BM_RowScriptParsedEachRun);

void BM_StatementLoop(benchmark::State& state) {
    TCompiledScript compiled =
        TScriptProgram::Compile("var i, s: Integer; begin for i := 1 to 100000 do begin s := s + i mod 7; if "
                                "s > 1000 then s := 0 end end");
    for (auto _ : state) {
        TScriptProgram program;
        program.SetCompiled(compiled);
        program.Run();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_StatementLoop);

} // namespace
