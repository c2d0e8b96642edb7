// Barcodes as the barcode layer makes them: a painter per symbol that measures
// and draws into a one-bit picture. Pages with a few barcodes each must stay
// far below a millisecond a symbol.
#include "fbarcode/Barcode.h"
#include "platform/canvas/Bitmap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void DrawSymbol(benchmark::State& state, fbarcode::TBarcodeType type, const std::string& text) {
    for (auto _ : state) {
        fbarcode::TVekBarcode painter;
        painter.SetTyp(type);
        painter.SetText(text);
        painter.SetHeight(60);
        platform::canvas::TBitmap bitmap(painter.Width(), painter.Height() + 1);
        bitmap.SetPixelFormat(platform::canvas::TPixelFormat::pf1bit);
        painter.DrawBarcode(bitmap.Canvas());
        benchmark::DoNotOptimize(bitmap.Pixel(0, 0));
    }
}

void BM_DrawCode39(benchmark::State& state) {
    DrawSymbol(state, fbarcode::bcCode39, "INVOICE 2026-000123");
}
void BM_DrawCode128C(benchmark::State& state) {
    DrawSymbol(state, fbarcode::bcCode128C, "00123456789012345678");
}
void BM_DrawEan13(benchmark::State& state) {
    DrawSymbol(state, fbarcode::bcCodeEAN13, "590123412345");
}
void BM_DrawDataMatrix(benchmark::State& state) {
    DrawSymbol(state, fbarcode::bcMatrixECC200Ascii, "Invoice 2026-000123 customer 4711");
}

} // namespace

BENCHMARK(BM_DrawCode39);
BENCHMARK(BM_DrawCode128C);
BENCHMARK(BM_DrawEan13);
BENCHMARK(BM_DrawDataMatrix);
