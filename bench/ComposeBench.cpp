// Composing a long spool with the demo invoice template: pages, detail rows,
// breaks and delivery as PDF, text and spreadsheet files.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// The service the engine asks for its drive table.
struct SilentService : conversion::TServiceHost {
    // Any log message starting with "SD1" stops the run by throwing; every other message is
    // dropped.
    void WriteLog(int, const std::string& message) override {
        if (message.rfind("SD1", 0) == 0)
            throw std::runtime_error(message);
    }
};

// pages of ten lines; a new invoice every pagesPerInvoice pages.
std::vector<std::string> Invoices(int pages, int pagesPerInvoice) {
    // Each page is ten lines: a header carrying invoice number p / pagesPerInvoice, a date, a
    // blank line and seven article rows. With 20 pages per invoice, page 45 falls in invoice 0002.
    std::vector<std::string> body;
    for (int p = 0; p < pages; ++p) {
        char line[96];
        std::snprintf(line, sizeof line, "FATTURA N. %04d         CLIENTE: ROSSI SPA", p / pagesPerInvoice);
        body.emplace_back(line);
        body.emplace_back("DATA: 01/03/2024");
        body.emplace_back("");
        for (int r = 0; r < 7; ++r) {
            std::snprintf(line, sizeof line, "A%03d  Articolo %-12d%10s", r, r, "12,50");
            body.emplace_back(line);
        }
        // The form feed ends the page on its last article row.
        body.back() += '\f';
    }
    return body;
}

void ComposeInvoices(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "impaginex-compose-bench/").string();
    // Clearing first keeps a previous run's PDFs from passing the check after the loop.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "Modelli");
    // The demo template of the source tree.
    const std::filesystem::path source = IMPAGINEX_SOURCE_DIR;
    std::ifstream in(source / "demo/templates/fatture.xml", std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The template is packed with the default password under the name that ConvertWithTemplate
    // asks for.
    std::ofstream(folder + "Modelli/fatture.zvg", std::ios::binary)
        << platform::container::Pack(xml, std::string(platform::container::kDefaultTemplatePassword));

    SilentService log;
    // Drive C maps into the temporary folder, so the saved documents land under folder + "C".
    log.PathMap.Add("C", folder + "C");
    conversion::TDMMotore engine(log, folder);
    pageengine::TZorvPaintBox box;
    // 1000 pages at 20 a page-group give 50 invoices, numbered 0 to 49.
    const std::vector<std::string> body = Invoices(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) {
        // User, body, saved files and box are reset so that every round starts from the same
        // state.
        engine.Utente = "rossi";
        engine.Body.assign(body.begin(), body.end());
        engine.SavedFiles.clear();
        box.Clear(true);
        engine.ConvertWithTemplate(box, "fatture.zvg");
    }
    // One item is one spool page.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!std::filesystem::exists(folder + "C/out/rossi/fattura_0049.pdf"))
        state.SkipWithError("no documents were saved");
    std::filesystem::remove_all(folder);
}
BENCHMARK(ComposeInvoices)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
