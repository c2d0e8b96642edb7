#pragma once
// A printer page as a job sees it.
#include "platform/printer/PrinterBackEnd.h"

namespace platform::printer {

// Fills an unset printable area with the whole page and keeps it inside it.
TPageGeometry WithPrintableArea(TPageGeometry geometry);

// The portrait page in an orientation: landscape turns it a quarter counter-
// clockwise, so the portrait's top margin becomes the left one.
TPageGeometry Oriented(const TPageGeometry& portrait, TPrinterOrientation orientation);

// Whether every size of the page is positive.
bool IsUsable(const TPageGeometry& geometry);

} // namespace platform::printer
