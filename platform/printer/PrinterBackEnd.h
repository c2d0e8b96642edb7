#pragma once
// Where the process-wide printer learns which printers exist and what their
// pages are. The CUPS back end serves the service; the in-memory back end
// serves tests.
#include <optional>
#include <string>
#include <vector>

namespace platform::printer {

// A printer page in device dots.
struct TPageGeometry {
    int PixelsPerInchX = 0;
    int PixelsPerInchY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    bool operator==(const TPageGeometry&) const = default;
};

class TPrinterBackEnd {
public:
    virtual ~TPrinterBackEnd() = default;
    // The installed printers, the default one first when there is one.
    virtual std::vector<std::string> Printers() = 0;
    // The page of a printer; none when it cannot be asked.
    virtual std::optional<TPageGeometry> Geometry(const std::string& printer) = 0;
};

} // namespace platform::printer
