#pragma once
// Where the process-wide printer learns which printers exist and what their
// pages are, and where its jobs go. The CUPS back end serves the service; the
// in-memory back end serves tests.
#include "platform/printer/PrinterError.h"
#include "platform/printer/PrinterSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::canvas {
class TCanvas;
}

namespace platform::printer {

// A printer page in device dots. The printable area lies inside the physical
// page; a printable width or height of 0 stands for the whole page.
struct TPageGeometry {
    int PixelsPerInchX = 0;
    int PixelsPerInchY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PrintableLeft = 0;
    int PrintableTop = 0;
    int PrintableWidth = 0;
    int PrintableHeight = 0;
    bool operator==(const TPageGeometry&) const = default;
};

// What a job is opened with.
struct TJobTicket {
    std::string Printer;
    std::string Title; // Windows-1252
    TPrinterSettings Settings;
    TPageGeometry Geometry; // turned to the settings' orientation
};

// One open job. A job destroyed before Finish is cancelled.
class TPrintJob {
public:
    virtual ~TPrintJob() = default;
    // Ends the page before, if any, and starts a new empty one. Its canvas
    // draws in device dots with (0, 0) at the printable area's top-left
    // corner; it serves until the next page or the end of the job.
    virtual platform::canvas::TCanvas& NewPage() = 0;
    // Ends the last page and hands the job over; EPrinter when that fails.
    virtual void Finish() = 0;
};

class TPrinterBackEnd {
public:
    virtual ~TPrinterBackEnd() = default;
    // The installed printers, the default one first when there is one.
    virtual std::vector<std::string> Printers() = 0;
    // What the printer's owner calls it (CUPS printer-info, Windows-1252);
    // empty when it has no description.
    virtual std::string Description(const std::string& printer) {
        (void)printer;
        return {};
    }
    // The portrait page of a printer with the given paper and resolution;
    // none when it cannot be asked.
    virtual std::optional<TPageGeometry> Geometry(const std::string& printer,
                                                  const TPrinterSettings& settings) = 0;
    // Opens a job; EPrinter when it cannot.
    virtual std::unique_ptr<TPrintJob> StartJob(const TJobTicket& ticket) = 0;
};

} // namespace platform::printer
