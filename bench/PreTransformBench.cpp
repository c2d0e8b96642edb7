// Re-flowing a large body by the pre-transformation, with a "CAMBIA" page
// condition and two line operations: thousands of pages must take well
// under a second.
#include "conversion/LogSink.h"
#include "conversion/UDmMotore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Discards every log line, so logging adds no cost to the measured pre-transformation.
class NullLog : public conversion::TLogSink {
public:
    void WriteLog(int, const std::string&) override {}
};

// Builds one condition row tied to operation row `rowType`; the engine pairs it with the operation
// of the same row type.
conversion::TOpeConditionRow Condition(int rowType, int top, int da, int a, const char* op,
                                       const char* value) {
    conversion::TOpeConditionRow row;
    row.RowType = rowType;
    row.NrRiga = 1;
    row.Top = top;
    row.Da = da;
    row.A = a;
    row.Operator = op;
    row.Value = value;
    return row;
}

conversion::TOperationRow Operation(int rowType, const char* control, const char* operation) {
    conversion::TOperationRow row;
    row.RowType = rowType;
    row.ControlType = control;
    row.Operation = operation;
    return row;
}

// The body has 66 lines per page; the first reads "CLIENTE n" with n = p / 10, so pages 0 to 9
// share CLIENTE 0 and the value changes every tenth page, which drives the "CAMBIA" condition.
// Every line carries 100 trailing spaces, and the last line of each page ends in a form feed.
void PreTransform(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    constexpr int kRows = 66;
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    NullLog log;
    {
        conversion::TDMMotore engine(log, folder);
        conversion::TBodyLines body;
        for (int p = 0; p < pages; ++p)
            for (int r = 0; r < kRows; ++r)
                body.push_back((r == 0 ? "CLIENTE " + std::to_string(p / 10) : "RIGA " + std::to_string(r)) +
                               std::string(100, ' ') + (r + 1 == kRows ? "\f" : ""));
        auto& s = engine.PreTransformSettings;
        s.TDT = 6, s.TDB = 59, s.RX = 70;
        engine.CL = 132;
        engine.CDSOperation.Insert(Operation(1, "PAGINA", "NUOVO_DOCUMENTO"));
        engine.CDSOpeConditions.Insert(Condition(1, 0, 0, 20, "CAMBIA", ""));
        engine.CDSOperation.Insert(Operation(2, "DETTAGLIO", "ESCLUDI"));
        engine.CDSOpeConditions.Insert(Condition(2, 0, 0, 6, "=", "RIGA 7 "));
        engine.CDSOperation.Insert(Operation(3, "DETTAGLIO", "UNISCI_ALLA_PRECEDENTE"));
        engine.CDSOpeConditions.Insert(Condition(3, 0, 0, 6, "=", "RIGA 9 "));
        for (auto _ : state) {
            // The body is copied in again each round because PreTransform rewrites engine.Body;
            // every round therefore starts from the same 330,000 lines (5000 x 66).
            engine.Body = body;
            engine.PreTransform(kRows);
            benchmark::DoNotOptimize(engine.Body.size());
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * pages);
}

} // namespace

BENCHMARK(PreTransform)->Arg(5000)->Unit(benchmark::kMillisecond);
