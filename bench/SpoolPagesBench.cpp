// Reading a large text spool and cutting it into pages: thousands of pages
// must take well under a second.
#include "conversion/LogSink.h"
#include "conversion/UDmMotore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Discards every log line so that logging stays out of the timing.
class NullLog : public conversion::TLogSink {
public:
    void WriteLog(int, const std::string&) override {}
};

// Writes a header that declares rows lines per page. Each row is padded with 100 spaces, and the
// last row of each page ends with a form feed before its CRLF.
struct SpoolFile {
    SpoolFile(int pages, int rows) {
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        path = folder + "/job.txt";
        std::ofstream out(path, std::ios::binary);
        out << "Utente=rossi,RighePerPagina=" << rows << "\r\n";
        for (int p = 0; p < pages; ++p)
            for (int r = 0; r < rows; ++r)
                out << "RIGA " << r << " DELLA PAGINA " << p << std::string(100, ' ')
                    << (r + 1 == rows ? "\f" : "") << "\r\n";
    }
    // Removes the whole temporary folder along with the spool.
    ~SpoolFile() { std::filesystem::remove_all(folder); }
    std::string folder;
    std::string path;
};

void ReadAndPaginate(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    SpoolFile spool(pages, 66);
    NullLog log;
    // The engine is built once, and every iteration reads the whole file again, so the figures
    // cover reading plus cutting into pages.
    conversion::TDMMotore engine(log, spool.folder);
    for (auto _ : state) {
        engine.ReadTextSpool(spool.path);
        core::TStringList page;
        bool last = false;
        int count = 0;
        // 66 matches the RighePerPagina written in the header.
        while (engine.NextPage(page, 66, last))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(ReadAndPaginate)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
