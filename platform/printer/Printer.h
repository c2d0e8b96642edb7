#pragma once
// The process-wide printer object: the installed printers, the one selected
// (by index, by name without regard to case, or by a printer session's device
// and device mode) with its settings, the page it prints on, and the one job
// that may be open.
//
// A job: SetTitle, BeginDoc (which also starts the first page), NewPage
// before every further page, drawing on Canvas() in device dots over the
// printable area of PageWidth() x PageHeight(), EndDoc. Asking for the page
// while no printer is there fails with EPrinter, which callers turn into
// their fallback.
#include "platform/printer/PrinterBackEnd.h"
#include "platform/printer/QueueNames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace platform::printer {

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    std::vector<std::string> Printers() const;
    // -1 selects the default printer (the first). Selecting another printer
    // returns the settings to that printer's defaults.
    int PrinterIndex() const;
    void SetPrinterIndex(int index);
    // Selects a printer by name; false when none has it. A Windows printer
    // name finds its queue as QueueNames.h says, here and wherever a printer
    // is selected by name.
    bool SelectPrinter(const std::string& name);
    // The installed printer a name stands for; none when no queue does.
    std::optional<std::string> FindPrinter(const std::string& name) const;
    // Windows printer names that the configuration maps onto queues.
    void SetQueueMap(TQueueMap map) { queueMap_ = std::move(map); }
    std::string PrinterName() const;

    // Selects the printer named device (found as by SelectPrinter) with the
    // settings of a device mode as Windows drivers save it; EPrinter, and
    // nothing changed, when the device mode is malformed. The driver and port
    // name one queue together with the device on this platform and add
    // nothing. A device that is not installed stays selected, and jobs on it
    // fail until another printer is selected.
    void SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                    std::span<const std::uint8_t> deviceMode);
    const TPrinterSettings& Settings() const { return settings_; }
    TPrinterOrientation Orientation() const { return settings_.Orientation; }
    void SetOrientation(TPrinterOrientation orientation);

    // The selected printer's page in the current orientation; EPrinter when
    // there is none.
    TPageGeometry Geometry() const;
    // The printable area in device dots: of the open job, else of Geometry().
    int PageWidth() const;
    int PageHeight() const;

    // --- The job ---------------------------------------------------------
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    bool Printing() const { return job_ != nullptr; }
    // The page being drawn, from 1; 0 outside a job.
    int PageNumber() const { return pageNumber_; }
    void BeginDoc();
    void NewPage();
    // Hands the job over; the job is closed also when that fails.
    void EndDoc();
    // Drops the open job; nothing of it is printed.
    void Abort();
    // The current page's canvas; valid until the next NewPage or EndDoc.
    platform::canvas::TCanvas& Canvas();

    // Replaces where printers come from; an open job is dropped and the
    // selection returns to the default printer.
    void SetBackEnd(std::unique_ptr<TPrinterBackEnd> backEnd);

private:
    void CheckNotPrinting() const;
    void CheckPrinting() const;
    int IndexOf(const std::string& name) const;

    std::unique_ptr<TPrinterBackEnd> backEnd_;
    TQueueMap queueMap_;
    int index_ = -1;
    std::optional<std::string> missingDevice_; // a session's printer that is not installed
    TPrinterSettings settings_;
    std::string title_;
    std::unique_ptr<TPrintJob> job_;
    platform::canvas::TCanvas* canvas_ = nullptr;
    TPageGeometry jobGeometry_;
    int pageNumber_ = 0;
};

// The one printer object of the process. Without a back end it has no
// printers.
TPrinter& Printer();

} // namespace platform::printer
