// Recognising a spool against a large template library, as every spool file
// of a batch is, and reading the library.
#include "conversion/UDmMotore.h"
#include "conversion/templates/RecognitionRules.h"
#include "conversion/templates/TemplateMatching.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Builds templates × rowsEach rows, for example 500 × 6 = 3000. The rows of each template are
// numbered from 1, and n % 2, % 3 and % 4 vary the connective, the trim function and the operator
// from row to row.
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
    // A page of 66 lines of 132 'x' characters, so no field holds any of the "VALORE" values.
    const std::vector<std::string> body(66, std::string(132, 'x'));
    // A row outside the page gives an empty field instead of an out-of-range index.
    const conversion::TFieldSource field = [&body](int top, int da, int a) {
        return top >= 0 && top < static_cast<int>(body.size())
                   ? conversion::CutLineField(body[static_cast<std::size_t>(top)], da, a)
                   : std::string();
    };
    const conversion::TSpoolValues spool{"rossi", "", "M1", "L", ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::MatchTemplates(table, field, spool, nullptr));
    // One item is one recognition row that was tested.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.Size()));
}
BENCHMARK(MatchLibrary)->Arg(50)->Arg(500);

} // namespace

namespace {

// Loading one template's recognition rows, as every engine does per template
// without optimised loading: read once, then served while the file stays
// unchanged.
void LoadOneTemplate(benchmark::State& state) {
    // A fixed 20 "__mr" elements, while the argument adds only "__f" elements, so the two runs
    // show how loading time grows with template size.
    std::string xml = "<T SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\">";
    for (int i = 0; i < 20; ++i)
        xml += "<__mr N=\"" + std::to_string(i) + "\" T=\"0\" D=\"0\" A=\"5\" O=\"=\" V=\"X\"/>";
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        xml += "<__f N=\"F" + std::to_string(i) +
               "\" T=\"1\" L=\"2\" R=\"3\" B=\"4\" ST=\"1\" SL=\"2\" SR=\"3\"/>";
    xml += "</T>";
    const std::string path = std::filesystem::temp_directory_path() / "impaginex-bench.zvg";
    // The file is saved with the default template password, and that same password is passed when
    // loading.
    const std::string password(platform::container::kDefaultTemplatePassword);
    platform::container::ProtectedContainer container(password);
    container.SetContent(xml);
    container.SaveToFile(path);
    for (auto _ : state) {
        // A fresh table on each iteration, so rows never pile up from one load to the next.
        conversion::TRecognitionTable table;
        conversion::LoadTemplateRules(table, path, password, nullptr);
        benchmark::DoNotOptimize(table.Size());
    }
    // The file has a fixed name under the temporary folder and is removed once timing ends.
    std::filesystem::remove(path);
}
BENCHMARK(LoadOneTemplate)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
