#pragma once
// The process-wide printer object: the installed printers, the one selected
// (by index or by name without regard to case) and the page it prints on.
// Asking for the page while no printer is there fails with EPrinter, which
// callers turn into their fallback.
#include "core/Exception.h"
#include "platform/printer/PrinterBackEnd.h"

#include <memory>

namespace platform::printer {

class EPrinter : public core::Exception {
public:
    using Exception::Exception;
};

class TPrinter {
public:
    TPrinter();
    std::vector<std::string> Printers() const;
    // -1 selects the default printer (the first).
    int PrinterIndex() const;
    void SetPrinterIndex(int index);
    // Selects a printer by name, letter case ignored; false when none has it.
    bool SelectPrinter(const std::string& name);
    std::string PrinterName() const;

    // The selected printer's page; EPrinter when there is none.
    TPageGeometry Geometry() const;

    // Replaces where printers come from; the selection returns to the default.
    void SetBackEnd(std::unique_ptr<TPrinterBackEnd> backEnd);

private:
    std::unique_ptr<TPrinterBackEnd> backEnd_;
    int index_ = -1;
};

// The one printer object of the process. Without a back end it has no
// printers.
TPrinter& Printer();

} // namespace platform::printer
