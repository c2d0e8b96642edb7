// Rendering and exporting a long document of text layers as PDF, as every
// delivered document is: thousands of pages must take seconds, not minutes.
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void FillDocument(pageengine::TZorvPaintBox& box, int pages, int rows) {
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
            layer.SetText("RIGA " + std::to_string(r) + " DELLA PAGINA " + std::to_string(p) +
                          " IMPORTO 1.234,56");
            layer.Alignment = static_cast<unsigned char>(r % 4);
        }
    }
}

void BM_RenderAndExportPdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pageengine::TZorvPaintBox box;
    FillDocument(box, pages, 60);
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    for (auto _ : state) {
        box.PaintAllPages();
        box.PDF(0, box.PagesCount() - 1, folder + "/out.pdf");
    }
    state.SetItemsProcessed(state.iterations() * pages);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RenderAndExportPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
