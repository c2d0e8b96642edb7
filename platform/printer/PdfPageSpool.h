#pragma once
// The pages of a job as one PDF document in an unnamed temporary file: each
// page is the physical page of the job's geometry, and its canvas draws in
// device dots over the printable area, as a printer's page canvas does.
#include "platform/canvas/Canvas.h"
#include "platform/printer/PrinterBackEnd.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace platform::printer {

class TPdfPageSpool {
public:
    // title (Windows-1252) becomes the document's title.
    TPdfPageSpool(const TPageGeometry& geometry, const std::string& title);
    ~TPdfPageSpool();
    TPdfPageSpool(const TPdfPageSpool&) = delete;
    TPdfPageSpool& operator=(const TPdfPageSpool&) = delete;

    // Ends the page before, if any, and starts a new one.
    platform::canvas::TCanvas& NewPage();
    // Ends the document; the file, read from its start, stays the spool's.
    // EPrinter when the document could not be written.
    std::FILE* Finish();

private:
    std::FILE* file_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<platform::canvas::TCanvas> canvas_;
    bool writeFailed_ = false;
    std::unique_ptr<std::pair<std::FILE*, bool*>> closure_;
};

} // namespace platform::printer
