// A photo-heavy template: five 4000 x 4000 photos drawn 160 x 160 on every
// page of a 200-page spool, saved as a PDF, as a TIFF (more pixels than the
// budget of decoded pictures holds) and printed, each beside the same
// template with one photo. Counters: the time a page takes, the bytes of the
// document or print job, the peak memory of the conversion and the pictures
// decoded.
#include "../tests/support/PeakMemory.h"
#include "LargePictureTemplate.h"
#include "platform/picture/DecodedPictures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

void ConvertPhotos(benchmark::State& state, bench::TPictureOutput output) {
    const int pictures = static_cast<int>(state.range(0));
    const int pages = static_cast<int>(state.range(1));
    for (int i = 0; i < pictures; ++i)
        state.counters["jpeg_kB"] += static_cast<double>(bench::LargeJpeg(i).size()) / 1000 / pictures;
    const bench::TLargePictureTemplate folder(pictures, output);
    const auto& decoded = *platform::picture::TDecodedPictures::Process();
    std::uintmax_t bytes = 0;
    long long peak = 0;
    double seconds = 0;
    std::size_t decodes = 0;
    for (auto _ : state) {
        testsupport::PeakMemory memory;
        const std::size_t before = decoded.Decodes();
        const auto start = std::chrono::steady_clock::now();
        try {
            bytes = folder.Convert(pages);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, memory.Bytes());
        decodes += decoded.Decodes() - before;
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_per_page"] = seconds * 1000 / (rounds * pages);
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024 * 1024);
    state.counters["decodes"] = static_cast<double>(decodes) / rounds;
}

// The one-photo template beside the five-photo one, one round each; twenty
// pages as well, for a page's cost where two hundred take too long.
void Rows(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"pictures", "pages"})
        ->Args({1, 200})
        ->Args({5, 20})
        ->Args({5, 200})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

void Ours_PhotosToPdf(benchmark::State& state) {
    ConvertPhotos(state, bench::TPictureOutput::Pdf);
}
BENCHMARK(Ours_PhotosToPdf)->Apply(Rows);

void Ours_PhotosToTiff(benchmark::State& state) {
    ConvertPhotos(state, bench::TPictureOutput::Tiff);
}
BENCHMARK(Ours_PhotosToTiff)->Apply(Rows);

void Ours_PhotosToPrint(benchmark::State& state) {
    ConvertPhotos(state, bench::TPictureOutput::Print);
}
BENCHMARK(Ours_PhotosToPrint)->Apply(Rows);

} // namespace
