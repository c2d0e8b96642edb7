#pragma once
// The pages of a job as one PDF document in an unnamed temporary file: each
// page is the physical page of the job's geometry, and its canvas draws in
// device dots over the printable area, as a printer's page canvas does. The
// document is written with libharu: text as embedded TrueType subsets in
// Windows-1252, pictures once per job however often they are drawn.
#include "platform/canvas/Canvas.h"
#include "platform/printer/PdfJobResources.h"
#include "platform/printer/PdfPageContent.h"
#include "platform/printer/PrinterBackEnd.h"

#include <hpdf.h>

#include <cstdio>
#include <memory>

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
    void EndPage();

    TPageGeometry geometry_;
    HPDF_Doc doc_ = nullptr;
    HPDF_STATUS error_ = HPDF_OK;
    std::unique_ptr<TPdfJobResources> resources_;
    std::unique_ptr<TPdfPageContent> content_;
    std::unique_ptr<platform::canvas::TCanvas> canvas_;
    std::FILE* file_ = nullptr;
};

} // namespace platform::printer
