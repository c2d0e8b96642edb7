/*
 * A test printer back end that wraps the in-memory one. Each page is created in the memory job but
 * drawn into a PDF spool. When the job finishes, the PDF is written to a temporary file and every
 * page is rendered back with pdftoppm. The rendered pixels then overwrite the memory job's page
 * bitmaps, so tests that read Jobs() check the PDF that would go to the printer. The base StartJob
 * must run before Jobs().back() is read, and each page's bitmap must exist in the record before
 * Finish renders into it.
 */
#pragma once
// A memory printer whose jobs are written as the scheduler receives them,
// one PDF through the print job's own writer, and rendered back into the
// job's page bitmaps when the job ends: tests of printed pages then check the
// PDF a real printer gets.
#include "../platform/pdf/PdfReaders.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/PageGeometry.h"
#include "platform/printer/PdfPageSpool.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace testsupport {

class TPdfJobPrinterBackEnd : public platform::printer::TMemoryPrinterBackEnd {
public:
    std::unique_ptr<platform::printer::TPrintJob>
    StartJob(const platform::printer::TJobTicket& ticket) override {
        auto memory = TMemoryPrinterBackEnd::StartJob(ticket);
        // Read after the base call so that back() is the record of the job just started; TJob
        // keeps it by reference.
        return std::make_unique<TJob>(std::move(memory), Jobs().back(), ticket);
    }

private:
    class TJob : public platform::printer::TPrintJob {
    public:
        TJob(std::unique_ptr<TPrintJob> memory, const platform::printer::TMemoryJob& record,
             const platform::printer::TJobTicket& ticket)
            : memory_(std::move(memory)), record_(record), spool_(ticket.Geometry, ticket.Title),
              geometry_(platform::printer::WithPrintableArea(ticket.Geometry)) {}
        // The memory job still adds a bitmap for the page, but drawing goes to the returned spool
        // canvas; the bitmap is filled only in Finish.
        platform::canvas::TCanvas& NewPage() override {
            memory_->NewPage();
            return spool_.NewPage();
        }
        void Finish() override {
            std::FILE* spooled = spool_.Finish();
            pdfreaders::TempFolder folder;
            const std::string pdf = folder / "job.pdf";
            {
                std::ofstream out(pdf, std::ios::binary);
                char chunk[65536];
                std::size_t got = 0;
                while ((got = std::fread(chunk, 1, sizeof chunk, spooled)) > 0)
                    out.write(chunk, static_cast<std::streamsize>(got));
            }
            // pdftoppm counts pages from 1, so bitmap i is filled from PDF page i + 1.
            for (std::size_t i = 0; i < record_.Pages.size(); ++i)
                Render(pdf, static_cast<int>(i) + 1, *record_.Pages[i], folder);
            // Called only after every bitmap holds its rendered pixels.
            memory_->Finish();
        }

    private:
        // The printable area of a page at the printer's resolution, unsmoothed.
        void Render(const std::string& pdf, int page, platform::canvas::TBitmap& into,
                    const pdfreaders::TempFolder& folder) const {
            const auto& g = geometry_;
            // Antialiasing is off for text and vectors, -x/-y/-W/-H crop to the printable area in
            // pixels, and -singlefile writes page.ppm without a page suffix, so each page
            // overwrites the last.
            pdfreaders::RunTool({"pdftoppm",
                                 "-f",
                                 std::to_string(page),
                                 "-l",
                                 std::to_string(page),
                                 "-r",
                                 std::to_string(g.PixelsPerInchX),
                                 "-aa",
                                 "no",
                                 "-aaVector",
                                 "no",
                                 "-singlefile",
                                 "-x",
                                 std::to_string(g.PrintableLeft),
                                 "-y",
                                 std::to_string(g.PrintableTop),
                                 "-W",
                                 std::to_string(g.PrintableWidth),
                                 "-H",
                                 std::to_string(g.PrintableHeight),
                                 pdf,
                                 folder / "page"});
            const pdfreaders::Netpbm rendered = pdfreaders::ReadNetpbm(folder / "page.ppm");
            // A size or channel mismatch throws rather than filling the bitmap partly.
            if (rendered.Channels != 3 || rendered.Width != into.Width() || rendered.Height != into.Height())
                throw std::runtime_error("the job's page " + std::to_string(page) + " did not render");
            // Each RGB pixel is packed as opaque 0xFFRRGGBB; for example, (255, 128, 0) gives
            // 0xFFFF8000.
            for (int y = 0; y < rendered.Height; ++y) {
                std::uint32_t* row = into.ScanLine(y);
                for (int x = 0; x < rendered.Width; ++x)
                    row[x] = 0xFF000000u | (std::uint32_t(rendered.At(x, y, 0)) << 16) |
                             (std::uint32_t(rendered.At(x, y, 1)) << 8) | rendered.At(x, y, 2);
            }
            into.PixelsChanged();
        }

        std::unique_ptr<TPrintJob> memory_;
        // Points into the base back end's job list, which must outlive this job.
        const platform::printer::TMemoryJob& record_;
        platform::printer::TPdfPageSpool spool_;
        platform::printer::TPageGeometry geometry_;
    };
};

} // namespace testsupport
