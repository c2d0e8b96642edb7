#include "platform/printer/PdfPageSpool.h"

#include "core/Win1252.h"
#include "platform/printer/PageGeometry.h"
#include "platform/printer/PrinterError.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace platform::printer {

namespace {

constexpr double pointsPerInch = 72.0;

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* spool = static_cast<std::pair<std::FILE*, bool*>*>(closure);
    if (std::fwrite(data, 1, length, spool->first) != length) {
        *spool->second = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

TPdfPageSpool::TPdfPageSpool(const TPageGeometry& pageGeometry, const std::string& title) {
    const TPageGeometry g = WithPrintableArea(pageGeometry);
    if (!IsUsable(g))
        throw EPrinter("The printer page has no size");
    file_ = std::tmpfile();
    if (file_ == nullptr)
        throw EPrinter("No temporary file for the print job");
    closure_ = std::make_unique<std::pair<std::FILE*, bool*>>(file_, &writeFailed_);
    const double sx = pointsPerInch / g.PixelsPerInchX, sy = pointsPerInch / g.PixelsPerInchY;
    surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, closure_.get(), g.PhysicalWidth * sx,
                                                   g.PhysicalHeight * sy);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        std::fclose(file_);
        throw EPrinter("The print job cannot be written");
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, core::Win1252ToUtf8(title).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Impaginex");
    // User space is device dots from the printable area's corner.
    cairo_surface_set_device_scale(surface_, sx, sy);
    cairo_surface_set_device_offset(surface_, g.PrintableLeft * sx, g.PrintableTop * sy);
}

TPdfPageSpool::~TPdfPageSpool() {
    canvas_.reset();
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
    if (file_ != nullptr)
        std::fclose(file_);
}

platform::canvas::TCanvas& TPdfPageSpool::NewPage() {
    if (canvas_) {
        canvas_.reset();
        cairo_surface_show_page(surface_);
    }
    canvas_ = std::make_unique<platform::canvas::TCanvas>(surface_, false);
    return *canvas_;
}

std::FILE* TPdfPageSpool::Finish() {
    canvas_.reset();
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS || writeFailed_ || std::fflush(file_) != 0)
        throw EPrinter(std::string("The print job cannot be written: ") + cairo_status_to_string(status));
    std::rewind(file_);
    return file_;
}

} // namespace platform::printer
