// Exporting a document of text layers as TIFF and as APF fax: every page is
// drawn, rasterised and compressed, so these are the slow exports to watch.
#include "TextDocument.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Export = std::function<void(pageengine::TZorvPaintBox&, int lastPage, const std::string& folder)>;

void RunExport(benchmark::State& state, const Export& run) {
    const int pages = static_cast<int>(state.range(0));
    pageengine::TZorvPaintBox box;
    bench::FillDocument(box, pages, 60);
    const auto folder = bench::NewFolder();
    for (auto _ : state)
        run(box, pages - 1, folder);
    state.SetItemsProcessed(state.iterations() * pages);
    std::filesystem::remove_all(folder);
}

void BM_ExportTiff(benchmark::State& state) {
    RunExport(state, [](auto& box, int last, const std::string& folder) {
        box.TIFF(0, last, 100, folder + "/out.tif");
    });
}
BENCHMARK(BM_ExportTiff)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ExportFax(benchmark::State& state) {
    RunExport(state,
              [](auto& box, int last, const std::string& folder) { box.Fax(0, last, folder + "/out.apf"); });
}
BENCHMARK(BM_ExportFax)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
