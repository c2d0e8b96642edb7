#pragma once
// A back end whose printers live in memory, for tests. Every job it opens is
// kept with its ticket and its pages, each page a bitmap of the printable
// area in device dots.
#include "platform/canvas/Bitmap.h"
#include "platform/printer/PrinterBackEnd.h"

#include <deque>
#include <memory>
#include <utility>

namespace platform::printer {

struct TMemoryJob {
    TJobTicket Ticket;
    std::vector<std::unique_ptr<platform::canvas::TBitmap>> Pages;
    bool Finished = false;
};

class TMemoryPrinterBackEnd : public TPrinterBackEnd {
public:
    void AddPrinter(const std::string& name, const TPageGeometry& geometry,
                    const std::string& description = {});
    // Makes StartJob fail, as an unreachable scheduler does.
    bool FailJobs = false;

    std::vector<std::string> Printers() override;
    std::string Description(const std::string& printer) override;
    std::optional<TPageGeometry> Geometry(const std::string& printer,
                                          const TPrinterSettings& settings) override;
    std::unique_ptr<TPrintJob> StartJob(const TJobTicket& ticket) override;

    // Every job opened, in order; a job dropped before its end stays with
    // Finished false.
    const std::deque<TMemoryJob>& Jobs() const { return jobs_; }

private:
    std::vector<std::pair<std::string, TPageGeometry>> printers_;
    std::vector<std::pair<std::string, std::string>> descriptions_;
    std::deque<TMemoryJob> jobs_;
};

} // namespace platform::printer
