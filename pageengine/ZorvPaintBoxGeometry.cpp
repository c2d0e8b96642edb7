// Page geometry: page units are pixels of the screen at 96 per inch; the
// page size comes from the selected printer's physical page.
#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Font.h"
#include "platform/printer/Printer.h"

namespace pageengine {

// Converts the printer's physical page from printer dots to screen pixels: dots / dots per inch *
// screen pixels per inch. With the fallback page at 96 per inch, 3060 / 360 * 96 = 816 wide and
// 3960 / 360 * 96 = 1056 high.
void TZorvPaintBox::PageSizeFromPrinter(int pageIndex) {
    TLayerList& page = Page(pageIndex);
    double ppiX = FallbackPrinterPixelsPerInch, ppiY = FallbackPrinterPixelsPerInch;
    double width = FallbackPrinterPageWidth, height = FallbackPrinterPageHeight;
    // If Geometry throws a core::Exception, all four fallback values stay. Other exception types
    // pass on to the caller.
    try {
        const platform::printer::TPageGeometry geometry = platform::printer::Printer().Geometry();
        ppiX = geometry.PixelsPerInchX;
        ppiY = geometry.PixelsPerInchY;
        width = geometry.PhysicalWidth;
        height = geometry.PhysicalHeight;
    } catch (const core::Exception&) {
        // No printer to ask: the fallback page.
    }
    const double screen = platform::canvas::ScreenPixelsPerInch;
    page.BaseWidth = core::RoundToInt(width / ppiX * screen);
    page.BaseHeight = core::RoundToInt(height / ppiY * screen);
    // The base size also becomes the page's current size, which drops any dilatation on this page.
    // It then becomes the default for new pages.
    page.SetPageWidth(page.BaseWidth);
    page.SetPageHeight(page.BaseHeight);
    SetDefaultPageDimension(page.PageWidth(), page.PageHeight());
    LayoutPageTops(pageIndex);
}

void TZorvPaintBox::SetDefaultPageDimension(int width, int height) {
    // A size that is not positive is ignored, so the defaults keep their last values.
    if (width > 0 && height > 0) {
        DefaultPageWidth = width;
        DefaultPageHeight = height;
    }
}

void TZorvPaintBox::ApplyDefaultPageDimension(int pageIndex) {
    TLayerList& page = Page(pageIndex);
    page.SetPageWidth(DefaultPageWidth);
    page.SetPageHeight(DefaultPageHeight);
    // Page 0 keeps its own base size. Each later page takes the previous page's base, which
    // SetPageDilatation scales from.
    if (pageIndex > 0) {
        page.BaseWidth = Page(pageIndex - 1).BaseWidth;
        page.BaseHeight = Page(pageIndex - 1).BaseHeight;
    }
    LayoutPageTops(pageIndex);
}

void TZorvPaintBox::SetPageDimension(int pageIndex, int width, int height) {
    if (width < 1 || height < 1)
        return;
    TLayerList& page = Page(pageIndex);
    page.SetPageWidth(width);
    page.SetPageHeight(height);
    LayoutPageTops(pageIndex);
}

void TZorvPaintBox::SetPrinterProperty() {
    PageSizeFromPrinter(0);
    for (int i = 0; i < PagesCount(); ++i)
        ApplyDefaultPageDimension(i);
}

void TZorvPaintBox::SetPageDilatation(int value) {
    // The same value returns at once, with no relayout or repaint.
    if (value == pageDilatation_)
        return;
    pageDilatation_ = value;
    for (const auto& page : Pages) {
        // value is a percentage added to 100. For example, base 816 with value 25 gives 816 * 125
        // / 100 = 1020. The long long product keeps large bases from overflowing int.
        page->SetPageWidth(core::RoundToInt(static_cast<long long>(page->BaseWidth) * (value + 100) / 100.0));
        page->SetPageHeight(
            core::RoundToInt(static_cast<long long>(page->BaseHeight) * (value + 100) / 100.0));
    }
    // Any page's height may have changed, so tops are laid out from page 0, then the scroll ranges
    // follow.
    LayoutPageTops(0);
    Resize();
    Repaint();
}

void TZorvPaintBox::LayoutPageTops(int fromPage) {
    for (int j = std::max(0, fromPage); j < PagesCount(); ++j) {
        TLayerList& page = Page(j);
        if (j == 0) {
            page.PageTop = 0;
        } else {
            const TLayerList& previous = Page(j - 1);
            // A hidden page adds no height, so the next page starts at the hidden page's own top.
            page.PageTop = previous.PageTop + (previous.Visible ? previous.PageHeight() : 0);
        }
    }
}

} // namespace pageengine
