// Rendering and exporting a long document of text layers as PDF, as every
// delivered document is: thousands of pages must take seconds, not minutes.
#include "TextDocument.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_RenderAndExportPdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pageengine::TZorvPaintBox box;
    bench::FillDocument(box, pages, 60);
    const std::string folder = bench::NewFolder();
    for (auto _ : state) {
        box.PaintAllPages();
        box.PDF(0, box.PagesCount() - 1, folder + "/out.pdf");
    }
    state.SetItemsProcessed(state.iterations() * pages);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RenderAndExportPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
