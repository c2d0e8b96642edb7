// Peak memory per spool byte while a spool is read and cut into pages: the
// body as read and the body being converted share one buffer, so a spool of
// empty lines costs about its size rather than a string per line twice.
// Reported as the counter "peak_per_byte" (resident high-water mark above the
// start, divided by the file's size).
#include "../tests/support/PeakMemory.h"
#include "conversion/LogSink.h"
#include "conversion/UDmMotore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class NullLog : public conversion::TLogSink {
public:
    void WriteLog(int, const std::string&) override {}
};

struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~Scratch() { std::filesystem::remove_all(folder); }
    std::string folder;
};

// About size bytes: the header, then empty lines.
std::string EmptyLines(std::size_t size) {
    std::string text = "Utente=rossi,RighePerPagina=66\r\n";
    text.resize(size, '\n');
    return text;
}

// About size bytes: the invoices of the test fixture, again and again.
std::string Invoices(std::size_t size) {
    std::ifstream in(IMPAGINEX_FIXTURES "/compose/fatture.txt", std::ios::binary);
    const std::string fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto headerEnd = fixture.find('\n') + 1;
    std::string text = fixture.substr(0, headerEnd);
    while (text.size() < size)
        text.append(fixture, headerEnd);
    return text;
}

void PeakPerSpoolByte(benchmark::State& state, std::string (*make)(std::size_t)) {
    Scratch scratch;
    const std::string path = scratch.folder + "/job.txt";
    std::size_t size = 0;
    {
        const std::string text = make(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
        std::ofstream(path, std::ios::binary) << text;
        size = text.size();
    }
    NullLog log;
    double peak = 0;
    for (auto _ : state) {
        conversion::TDMMotore engine(log, scratch.folder);
        testsupport::PeakMemory memory;
        engine.ReadTextSpool(path);
        core::TStringList page;
        bool last = false;
        int pages = 0;
        while (engine.NextPage(page, engine.RighePerPagina, last))
            ++pages;
        engine.Body = engine.PristineBody;
        benchmark::DoNotOptimize(pages);
        peak = std::max(peak, static_cast<double>(memory.Bytes()));
    }
    state.counters["peak_per_byte"] = peak / static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void EmptyLineSpool(benchmark::State& state) {
    PeakPerSpoolByte(state, EmptyLines);
}
void InvoiceSpool(benchmark::State& state) {
    PeakPerSpoolByte(state, Invoices);
}
BENCHMARK(EmptyLineSpool)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InvoiceSpool)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
