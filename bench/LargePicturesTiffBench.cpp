// The photo-heavy template saved as a TIFF: five 4000 x 4000 photos drawn
// 160 x 160 on every page of a 200-page spool (more pixels than the budget of
// decoded pictures holds), beside the same template with one photo.
// Counters: the time a page takes, the bytes of the TIFF, the peak memory of
// the conversion and the pictures decoded.
#include "../tests/support/PeakMemory.h"
#include "LargePictureTemplate.h"
#include "platform/picture/DecodedPictures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

void Ours_PhotosToTiff(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    const int pages = static_cast<int>(state.range(1));
    const bench::TLargePictureTemplate folder(pictures, bench::TPictureOutput::Tiff);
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
BENCHMARK(Ours_PhotosToTiff)
    ->ArgNames({"pictures", "pages"})
    ->Args({1, 200})
    ->Args({5, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
