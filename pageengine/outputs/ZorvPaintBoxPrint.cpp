// Printing on the process-wide printer: each page's visible printable layers
// are recorded at their page coordinates into a metafile framed by the
// current page's size, and the metafile is stretched over the printable area
// of the printer page. A printer whose pages are written as vectors of their
// own takes the recording in that form.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerOutput.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/VectorRecording.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <exception>

namespace pageengine {

namespace {

// Sets the view's scroll positions to 0 while pages are drawn and restores
// them on every way out.
class TScrollAtOrigin {
public:
    explicit TScrollAtOrigin(TZorvPaintBox& box)
        : box_(box), horizontal_(box.HorizontalScrollPos), vertical_(box.VerticalScrollPos) {
        box.HorizontalScrollPos = 0;
        box.VerticalScrollPos = 0;
    }
    ~TScrollAtOrigin() {
        box_.HorizontalScrollPos = horizontal_;
        box_.VerticalScrollPos = vertical_;
    }
    TScrollAtOrigin(const TScrollAtOrigin&) = delete;
    TScrollAtOrigin& operator=(const TScrollAtOrigin&) = delete;

private:
    TZorvPaintBox& box_;
    int horizontal_;
    int vertical_;
};

// Records a page and stretches it over the printer page. The recording is
// complete before anything reaches the printer, so a page whose layer fails
// stays empty.
void PrintOnePage(const TLayerList& page, int frameWidth, int frameHeight) {
    auto draw = [&page](platform::canvas::TCanvas& canvas) {
        for (const auto& layer : page)
            if (ReachesOutput(*layer))
                layer->DrawLayer(canvas, 0, 0, 0);
    };
    auto& printer = platform::printer::Printer();
    const platform::canvas::TRect printable{0, 0, printer.PageWidth(), printer.PageHeight()};
    if (platform::canvas::TVectorTarget* target = printer.Canvas().VectorTarget()) {
        platform::canvas::TVectorRecording recording;
        {
            platform::canvas::TCanvas canvas(recording, frameWidth, frameHeight);
            draw(canvas);
        }
        recording.PlayBack(*target, frameWidth, frameHeight, printable);
        return;
    }
    platform::canvas::TMetafile metafile(frameWidth, frameHeight);
    {
        platform::canvas::TMetafileCanvas recording(metafile);
        draw(recording);
    }
    printer.Canvas().StretchDraw(printable, metafile);
}

int Clamp(int index, int pagesCount) {
    return std::clamp(index, 0, pagesCount - 1);
}

} // namespace

void TZorvPaintBox::PrintTille(const std::string& title) {
    PrintJob(0, PagesCount() - 1, title, "0005 ");
}

void TZorvPaintBox::Print(const std::string& printerName, const std::string& title) {
    // A Windows printer name finds its queue as the printer object says.
    auto& printer = platform::printer::Printer();
    if (const auto queue = printer.FindPrinter(printerName)) {
        const auto printers = printer.Printers();
        for (std::size_t i = 0; i < printers.size(); ++i)
            if (printers[i] == *queue) {
                if (static_cast<int>(i) != printer.PrinterIndex())
                    printer.SetPrinterIndex(static_cast<int>(i));
                break;
            }
    }
    PrintTille(title);
}

void TZorvPaintBox::PrintPages(int fromPage, int toPage, const std::string& title) {
    PrintJob(std::max(fromPage, 0), std::min(toPage, PagesCount() - 1), title, "0004 ");
}

void TZorvPaintBox::PrintJob(int fromPage, int toPage, const std::string& title, const char* code) {
    TScrollAtOrigin scroll(*this);
    const TLayerList& current = Page(pageIndex_);
    const int frameWidth = current.PageWidth(), frameHeight = current.PageHeight();
    auto& printer = platform::printer::Printer();
    printer.SetTitle(title);
    printer.BeginDoc();
    try {
        for (int i = fromPage; i <= toPage; ++i) {
            try {
                if (i > fromPage)
                    printer.NewPage();
                PrintOnePage(Page(i), frameWidth, frameHeight);
            } catch (const std::exception& failure) {
                DoError(code + FailureText(failure));
            }
        }
    } catch (...) {
        try {
            printer.EndDoc();
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
    printer.EndDoc();
}

void TZorvPaintBox::InternalPrint(int pageIndex) {
    TScrollAtOrigin scroll(*this);
    const TLayerList& current = Page(pageIndex_);
    try {
        PrintOnePage(Page(Clamp(pageIndex, PagesCount())), current.PageWidth(), current.PageHeight());
    } catch (const std::exception& failure) {
        DoError("0006 " + FailureText(failure));
    }
}

} // namespace pageengine
