// Document files of a long job: a thousand pages of twenty text layers saved
// and read back in each format. The paged form seals every page on its own,
// so its cost per page must stay small.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using pageengine::TZorvPaintBox;

void Fill(TZorvPaintBox& document, int pages) {
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            document.AddPage();
        for (int i = 0; i < 20; ++i) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(document, p);
            layer.Name = "@" + std::to_string(i) + "@Campo";
            layer.SetText("Riga " + std::to_string(i) + " della pagina " + std::to_string(p));
            layer.SetLocation({10.0 + i, 20.0 * i, 300, 20.0 * i + 15});
        }
    }
}

using Save = void (TZorvPaintBox::*)(const std::string&);
using Load = void (TZorvPaintBox::*)(const std::string&);

void SaveAndLoad(benchmark::State& state, Save save, Load load) {
    TZorvPaintBox document;
    Fill(document, static_cast<int>(state.range(0)));
    const std::string file = "/tmp/impaginex-bench-" + std::to_string(::getpid()) + ".doc";
    for (auto _ : state) {
        (document.*save)(file);
        TZorvPaintBox copy;
        (copy.*load)(file);
        benchmark::DoNotOptimize(copy.PagesCount());
    }
    std::remove(file.c_str());
}

void BM_PlainStream(benchmark::State& state) {
    SaveAndLoad(state, &TZorvPaintBox::SaveToFileAsStream, &TZorvPaintBox::LoadFromFileAsStream);
}
void BM_PagedStream(benchmark::State& state) {
    SaveAndLoad(state, &TZorvPaintBox::SaveToFileAsStream2, &TZorvPaintBox::LoadFromFileAsStream2);
}
void BM_Xml(benchmark::State& state) {
    SaveAndLoad(state, &TZorvPaintBox::SaveToFile, &TZorvPaintBox::LoadFromFile);
}

BENCHMARK(BM_PlainStream)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagedStream)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xml)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
