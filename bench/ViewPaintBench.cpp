// How fast the view paints a full page of text into its panel, as scrolling
// and dragging repaint it on every mouse movement.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <benchmark/benchmark.h>

namespace {

// Two pages of sixty text lines on a panel of 1000 x 700, painted at a scale.
void PaintView(benchmark::State& state) {
    pageengine::TZorvPaintBox box;
    for (int page = 0; page < 2; ++page) {
        if (page > 0)
            box.AddPage();
        for (int i = 0; i < 60; ++i) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, -1);
            layer.SetLocation({20.0, 17.0 * i, 700.0, 17.0 * i + 16});
            layer.SetText("FATTURA N. 000123 DEL 12/12/2026   CLIENTE ROSSI MARIO S.R.L.");
        }
    }
    box.SetPageIndex(0);
    box.SetBounds(1000, 700);
    box.SetScale(static_cast<float>(state.range(0)));
    for (auto _ : state)
        box.Paint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PaintView)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
