/*
 * Normalises, turns and checks printer page geometry; Oriented normalises first, so it always
 * turns a page whose printable area fits.
 */
#include "platform/printer/PageGeometry.h"

#include <algorithm>

namespace platform::printer {

TPageGeometry WithPrintableArea(TPageGeometry g) {
    // Left and top are clamped into the page: -5 becomes 0, and 4000 on a 3000-dot page becomes
    // 2999.
    g.PrintableLeft = std::clamp(g.PrintableLeft, 0, std::max(0, g.PhysicalWidth - 1));
    g.PrintableTop = std::clamp(g.PrintableTop, 0, std::max(0, g.PhysicalHeight - 1));
    // An unset or overflowing width becomes the rest of the page from the left margin.
    if (g.PrintableWidth <= 0 || g.PrintableLeft + g.PrintableWidth > g.PhysicalWidth)
        g.PrintableWidth = g.PhysicalWidth - g.PrintableLeft;
    if (g.PrintableHeight <= 0 || g.PrintableTop + g.PrintableHeight > g.PhysicalHeight)
        g.PrintableHeight = g.PhysicalHeight - g.PrintableTop;
    return g;
}

TPageGeometry Oriented(const TPageGeometry& portrait, TPrinterOrientation orientation) {
    const TPageGeometry p = WithPrintableArea(portrait);
    if (orientation == TPrinterOrientation::poPortrait)
        return p;
    TPageGeometry l;
    l.PixelsPerInchX = p.PixelsPerInchY;
    l.PixelsPerInchY = p.PixelsPerInchX;
    l.PhysicalWidth = p.PhysicalHeight;
    l.PhysicalHeight = p.PhysicalWidth;
    l.PrintableLeft = p.PrintableTop;
    // The landscape top margin is the portrait's right margin: width 3000, left 100 and printable
    // 2700 give 200.
    l.PrintableTop = p.PhysicalWidth - p.PrintableLeft - p.PrintableWidth;
    l.PrintableWidth = p.PrintableHeight;
    l.PrintableHeight = p.PrintableWidth;
    return l;
}

bool IsUsable(const TPageGeometry& g) {
    return g.PixelsPerInchX > 0 && g.PixelsPerInchY > 0 && g.PhysicalWidth > 0 && g.PhysicalHeight > 0;
}

} // namespace platform::printer
