#pragma once
// The printers of the CUPS scheduler (libcups2): its destinations, each
// page size from the queue's media, and jobs handed over as PDF. The
// scheduler is the one libcups finds (CUPS_SERVER or the system's).
#include "platform/printer/PrinterBackEnd.h"

#include <memory>

namespace platform::printer {

std::unique_ptr<TPrinterBackEnd> NewCupsBackEnd();

} // namespace platform::printer
