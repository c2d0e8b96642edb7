// Printing a long document of text layers as a printer job is handed over:
// every page recorded, stretched over the printable area and written into
// the job's PDF. Thousands of pages must take seconds.
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/printer/PdfPageSpool.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

namespace pr = platform::printer;

// A printer whose jobs are written as CUPS would receive them, then dropped.
class TSpoolOnlyBackEnd : public pr::TPrinterBackEnd {
public:
    std::vector<std::string> Printers() override { return {"Spool"}; }
    std::optional<pr::TPageGeometry> Geometry(const std::string&, const pr::TPrinterSettings&) override {
        return pr::TPageGeometry{600, 600, 4960, 7016, 100, 100, 4760, 6816};
    }
    std::unique_ptr<pr::TPrintJob> StartJob(const pr::TJobTicket& ticket) override {
        class TJob : public pr::TPrintJob {
        public:
            explicit TJob(const pr::TJobTicket& t) : spool_(t.Geometry, t.Title) {}
            platform::canvas::TCanvas& NewPage() override { return spool_.NewPage(); }
            void Finish() override { spool_.Finish(); }

        private:
            pr::TPdfPageSpool spool_;
        };
        return std::make_unique<TJob>(ticket);
    }
};

void BM_PrintDocument(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    pr::Printer().SetBackEnd(std::make_unique<TSpoolOnlyBackEnd>());
    pageengine::TZorvPaintBox box;
    platform::canvas::TFont font;
    font.SetName("Courier New");
    font.SetSize(8);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            box.AddPage();
        for (int r = 0; r < 61; ++r) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, p);
            layer.SetLocation({40, 40.0 + r * 21, 951, 40.0 + r * 21});
            layer.SetFont(font);
            layer.SetText("RIGA " + std::to_string(r) + " DELLA PAGINA " + std::to_string(p) +
                          " IMPORTO 1.234,56");
        }
    }
    for (auto _ : state)
        box.PrintTille("bench");
    state.SetItemsProcessed(state.iterations() * pages);
    pr::Printer().SetBackEnd(nullptr);
}
BENCHMARK(BM_PrintDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
