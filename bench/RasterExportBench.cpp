// Exporting a document of text layers as TIFF and as APF fax: every page is
// drawn, rasterised and compressed, so these are the slow exports to watch.
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void FillTextPages(pageengine::TZorvPaintBox& box, int pages, int rows) {
    platform::canvas::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-13);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            box.AddPage();
        box.SetPageDimension(p, 816, 1056);
        for (int r = 0; r < rows; ++r) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, p);
            layer.SetFont(font);
            layer.SetLocation({40, 40.0 + r * 16, 776, 54.0 + r * 16});
            layer.SetText("RIGA " + std::to_string(r) + " DELLA PAGINA " + std::to_string(p));
        }
    }
}

std::string NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

void BM_ExportTiff(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pageengine::TZorvPaintBox box;
    FillTextPages(box, pages, 60);
    const auto folder = NewFolder();
    for (auto _ : state)
        box.TIFF(0, pages - 1, 100, folder + "/out.tif");
    state.SetItemsProcessed(state.iterations() * pages);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportTiff)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ExportFax(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pageengine::TZorvPaintBox box;
    FillTextPages(box, pages, 60);
    const auto folder = NewFolder();
    for (auto _ : state)
        box.Fax(0, pages - 1, folder + "/out.apf");
    state.SetItemsProcessed(state.iterations() * pages);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportFax)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
