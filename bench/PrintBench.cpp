// Printing a long document of text layers as a printer job is handed over:
// every page recorded, stretched over the printable area and written into
// the job's PDF. Thousands of pages must take seconds.
#include "SpoolOnlyPrinter.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

namespace pr = platform::printer;

void BM_PrintDocument(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pr::Printer().SetBackEnd(std::make_unique<bench::TSpoolOnlyBackEnd>());
    pageengine::TZorvPaintBox box;
    platform::canvas::TFont font;
    font.SetName("Courier New");
    font.SetSize(8);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            box.AddPage();
        for (int r = 0; r < 61; ++r) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, p);
            layer.SetLocation({40, 40.0 + r * 21, 951, 40.0 + r * 21});
            layer.SetFont(font);
            layer.SetText("RIGA " + std::to_string(r) + " DELLA PAGINA " + std::to_string(p) +
                          " IMPORTO 1.234,56");
        }
    }
    for (auto _ : state)
        box.PrintTille("bench");
    state.SetItemsProcessed(state.iterations() * pages);
    pr::Printer().SetBackEnd(nullptr);
}
BENCHMARK(BM_PrintDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
