/*
 * Collects a job's pages into one libharu PDF document and copies the saved document into a
 * temporary file at the end. NewPage ends the previous page, then pairs a fresh page content with
 * a canvas over the printable area. EndPage drops the canvas before finishing the content, so each
 * page's stream is complete before the next page or the save. A handler keeps libharu's first
 * error in error_, which NewPage and Finish turn into EPrinter.
 */
#include "platform/printer/PdfPageSpool.h"

#include "platform/pdf/PdfDocEncoding.h"
#include "platform/printer/PageGeometry.h"
#include "platform/printer/PrinterError.h"

#include <array>
#include <cstdio>

namespace platform::printer {

namespace {

constexpr double pointsPerInch = 72.0;

// The user data is the spool's error_; later errors leave the first in place, so the message names
// the original cause.
void HPDF_STDCALL OnHaruError(HPDF_STATUS error, HPDF_STATUS, void* spool) {
    HPDF_STATUS& first = *static_cast<HPDF_STATUS*>(spool);
    if (first == HPDF_OK)
        first = error;
}

std::string Reason(HPDF_STATUS error) {
    char text[40];
    std::snprintf(text, sizeof text, "libharu error 0x%04X", static_cast<unsigned>(error));
    return text;
}

} // namespace

TPdfPageSpool::TPdfPageSpool(const TPageGeometry& pageGeometry, const std::string& title)
    : geometry_(WithPrintableArea(pageGeometry)) {
    if (!IsUsable(geometry_))
        throw EPrinter("The printer page has no size");
    doc_ = HPDF_New(&OnHaruError, &error_);
    if (doc_ == nullptr)
        throw EPrinter("The print job cannot be written");
    HPDF_SetCompressionMode(doc_, HPDF_COMP_TEXT | HPDF_COMP_IMAGE | HPDF_COMP_METADATA);
    HPDF_SetInfoAttr(doc_, HPDF_INFO_TITLE, platform::pdf::ToPdfDocEncoding(title).c_str());
    HPDF_SetInfoAttr(doc_, HPDF_INFO_CREATOR, "Impaginex");
    resources_ = std::make_unique<TPdfJobResources>(doc_);
    file_ = std::tmpfile();
    // error_ may hold a libharu failure from setup. The document is freed here because a throwing
    // constructor gets no destructor call.
    if (file_ == nullptr || error_ != HPDF_OK) {
        if (file_ != nullptr)
            std::fclose(file_);
        HPDF_Free(doc_);
        throw EPrinter("No temporary file for the print job");
    }
}

TPdfPageSpool::~TPdfPageSpool() {
    // The canvas, content and resources go before the document they write into.
    canvas_.reset();
    content_.reset();
    resources_.reset();
    if (doc_ != nullptr)
        HPDF_Free(doc_);
    if (file_ != nullptr)
        std::fclose(file_);
}

void TPdfPageSpool::EndPage() {
    canvas_.reset();
    if (content_)
        content_->Finish();
    content_.reset();
}

platform::canvas::TCanvas& TPdfPageSpool::NewPage() {
    EndPage();
    const TPageGeometry& g = geometry_;
    HPDF_Page page = HPDF_AddPage(doc_);
    if (page == nullptr)
        throw EPrinter("The print job cannot be written: " + Reason(error_));
    // Points per dot on each axis: 600 dots per inch gives 0.12.
    const double sx = pointsPerInch / g.PixelsPerInchX, sy = pointsPerInch / g.PixelsPerInchY;
    const double height = g.PhysicalHeight * sy;
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(g.PhysicalWidth * sx));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
    // Device dots from the printable area's corner, y down, onto points from
    // the page's bottom-left corner.
    const platform::canvas::TXForm base{sx, 0, 0, -sy, g.PrintableLeft * sx, height - g.PrintableTop * sy};
    content_ =
        std::make_unique<TPdfPageContent>(page, *resources_, base, g.PrintableWidth, g.PrintableHeight);
    canvas_ = std::make_unique<platform::canvas::TCanvas>(*content_, g.PrintableWidth, g.PrintableHeight);
    return *canvas_;
}

std::FILE* TPdfPageSpool::Finish() {
    EndPage();
    // Saving is skipped once an error is recorded; the test below also catches an error from the
    // save itself.
    if (error_ == HPDF_OK)
        HPDF_SaveToStream(doc_);
    if (error_ != HPDF_OK)
        throw EPrinter("The print job cannot be written: " + Reason(error_));
    HPDF_ResetStream(doc_);
    std::array<HPDF_BYTE, 65536> chunk;
    // Copies in 64 KiB chunks. A status other than OK ends the loop only after the bytes returned
    // with it are written.
    for (;;) {
        HPDF_UINT32 length = chunk.size();
        const HPDF_STATUS status = HPDF_ReadFromStream(doc_, chunk.data(), &length);
        if (length > 0 && std::fwrite(chunk.data(), 1, length, file_) != length)
            throw EPrinter("The print job cannot be written: the temporary file is full");
        if (status != HPDF_OK)
            break;
    }
    if (std::fflush(file_) != 0)
        throw EPrinter("The print job cannot be written: the temporary file is full");
    // Rewound for the caller; the spool keeps the file and its destructor closes it.
    std::rewind(file_);
    return file_;
}

} // namespace platform::printer
