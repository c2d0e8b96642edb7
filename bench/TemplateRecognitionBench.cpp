// Recognising a spool against a large template library, as every spool file
// of a batch is.
#include "conversion/UDmMotore.h"
#include "conversion/TemplateMatching.h"

#include <benchmark/benchmark.h>

namespace {

conversion::TRecognitionTable Library(int templates, int rowsEach) {
    conversion::TRecognitionTable table;
    for (int t = 0; t < templates; ++t)
        for (int n = 1; n <= rowsEach; ++n) {
            conversion::TRecognitionRow row;
            row.Modello = "modello" + std::to_string(t) + ".zvg";
            row.NrRiga = n;
            row.IF = n % 2 ? "AND" : "OR";
            row.Function = n % 3 ? "TRIM" : "";
            row.Top = n;
            row.Da = 2 * n;
            row.A = 2 * n + 10;
            row.Operator = n % 4 ? "=" : "in";
            row.Value = "VALORE" + std::to_string(t);
            table.Insert(row);
        }
    return table;
}

void MatchLibrary(benchmark::State& state) {
    const auto table = Library(static_cast<int>(state.range(0)), 6);
    const std::vector<std::string> body(66, std::string(132, 'x'));
    const conversion::TFieldSource field = [&body](int top, int da, int a) {
        return top >= 0 && top < static_cast<int>(body.size())
                   ? conversion::CutLineField(body[static_cast<std::size_t>(top)], da, a)
                   : std::string();
    };
    const conversion::TSpoolValues spool{"rossi", "", "M1", "L", ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::MatchTemplates(table, field, spool, nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.Size()));
}
BENCHMARK(MatchLibrary)->Arg(50)->Arg(500);

} // namespace
