#pragma once
// A printer for the print benchmarks: every job is written as CUPS would
// receive it (one PDF of the job's pages), then dropped.
#include "platform/printer/PdfPageSpool.h"
#include "platform/printer/Printer.h"

#include <memory>

namespace bench {

class TSpoolOnlyBackEnd : public platform::printer::TPrinterBackEnd {
public:
    std::vector<std::string> Printers() override { return {"Spool"}; }
    std::optional<platform::printer::TPageGeometry>
    Geometry(const std::string&, const platform::printer::TPrinterSettings&) override {
        return platform::printer::TPageGeometry{600, 600, 4960, 7016, 100, 100, 4760, 6816};
    }
    std::unique_ptr<platform::printer::TPrintJob>
    StartJob(const platform::printer::TJobTicket& ticket) override {
        class TJob : public platform::printer::TPrintJob {
        public:
            explicit TJob(const platform::printer::TJobTicket& t) : spool_(t.Geometry, t.Title) {}
            platform::canvas::TCanvas& NewPage() override { return spool_.NewPage(); }
            void Finish() override { spool_.Finish(); }

        private:
            platform::printer::TPdfPageSpool spool_;
        };
        return std::make_unique<TJob>(ticket);
    }
};

} // namespace bench
