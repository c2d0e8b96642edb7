// How fast the document takes pages and layers and how fast text is measured:
// a spool of thousands of pages builds one text layer per field.
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/TextMeasure.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchLayer : public pageengine::TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
};

void MeasureLine(benchmark::State& state) {
    platform::canvas::TFont font;
    font.SetName("Arial");
    font.SetHeight(-13);
    const std::string line = "FATTURA N. 000123 DEL 12/12/2026   CLIENTE ROSSI MARIO S.R.L.";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::canvas::TextExtent(font, line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MeasureLine);

// A thousand pages of sixty layers, each given a font as composition does.
void BuildDocument(benchmark::State& state) {
    platform::canvas::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-12);
    for (auto _ : state) {
        pageengine::TZorvPaintBox box;
        box.SuppressPaint = true;
        for (int page = 0; page < 1000; ++page) {
            if (page > 0)
                box.AddPage();
            for (int i = 0; i < 60; ++i) {
                auto& layer = pageengine::NewLayer<TBenchLayer>(box, -1);
                layer.SetLocation({10.0, 16.0 * i, 400.0, 16.0 * i + 15});
                layer.SetFont(font);
            }
        }
        box.Clear(false);
    }
    state.SetItemsProcessed(state.iterations() * 60000);
}
BENCHMARK(BuildDocument)->Unit(benchmark::kMillisecond);

} // namespace
