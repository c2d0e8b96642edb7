/*
 * Implements the in-memory back end. Printers are added with a fixed geometry and an optional
 * description. Each started job is appended to jobs_ and drawn into through a TMemoryPrintJob that
 * holds a reference to its record. Geometry ignores the settings and returns the stored page.
 */
#include "platform/printer/MemoryPrinter.h"

#include "platform/printer/PrinterError.h"

namespace platform::printer {

namespace {

class TMemoryPrintJob : public TPrintJob {
public:
    // The record lives in a deque, whose push_back leaves existing elements in place, so later
    // jobs do not move it.
    explicit TMemoryPrintJob(TMemoryJob& record) : record_(record) {}
    platform::canvas::TCanvas& NewPage() override {
        const TPageGeometry& g = record_.Ticket.Geometry;
        // Each page is a bitmap of the printable area only, in device dots.
        record_.Pages.push_back(
            std::make_unique<platform::canvas::TBitmap>(g.PrintableWidth, g.PrintableHeight));
        return record_.Pages.back()->Canvas();
    }
    void Finish() override { record_.Finished = true; }

private:
    TMemoryJob& record_;
};

} // namespace

void TMemoryPrinterBackEnd::AddPrinter(const std::string& name, const TPageGeometry& geometry,
                                       const std::string& description) {
    printers_.emplace_back(name, geometry);
    descriptions_.emplace_back(name, description);
}

std::string TMemoryPrinterBackEnd::Description(const std::string& printer) {
    // When names repeat, the first entry added wins.
    for (const auto& d : descriptions_)
        if (d.first == printer)
            return d.second;
    return {};
}

std::vector<std::string> TMemoryPrinterBackEnd::Printers() {
    std::vector<std::string> names;
    for (const auto& p : printers_)
        names.push_back(p.first);
    return names;
}

std::optional<TPageGeometry> TMemoryPrinterBackEnd::Geometry(const std::string& printer,
                                                             const TPrinterSettings&) {
    for (const auto& p : printers_)
        if (p.first == printer)
            return p.second;
    return std::nullopt;
}

std::unique_ptr<TPrintJob> TMemoryPrinterBackEnd::StartJob(const TJobTicket& ticket) {
    // Throws before anything is recorded, so a failed start leaves Jobs unchanged.
    if (FailJobs)
        throw EPrinter("The printer cannot be reached");
    jobs_.push_back(TMemoryJob{ticket, {}, false});
    return std::make_unique<TMemoryPrintJob>(jobs_.back());
}

} // namespace platform::printer
