#pragma once
// A session's settings as the options of a CUPS job. The orientation is not
// an option: the job's pages already have the turned shape.
#include "platform/printer/PrinterSettings.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::printer {

using TJobOptions = std::vector<std::pair<std::string, std::string>>;

// media names the paper as the queue knows it; empty leaves the queue's.
TJobOptions CupsOptions(const TPrinterSettings& settings, const std::string& media);

} // namespace platform::printer
