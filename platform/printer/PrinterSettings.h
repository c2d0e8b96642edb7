#pragma once
// The settings a job prints with, as a printer session carries them. An
// empty text or a 0 leaves the queue's own default.
#include <string>

namespace platform::printer {

enum class TPrinterOrientation { poPortrait, poLandscape };

struct TPrinterSettings {
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    std::string Media;  // PWG media name, "iso_a4_210x297mm"
    int MediaWidth = 0; // the paper in hundredths of a millimetre, portrait
    int MediaLength = 0;
    int Copies = 0;
    std::string Sides;     // "one-sided", "two-sided-long-edge", "two-sided-short-edge"
    std::string ColorMode; // "monochrome", "color"
    int ResolutionX = 0;   // dots per inch
    int ResolutionY = 0;
    int Quality = 0;         // 3 draft, 4 normal, 5 high
    std::string MediaSource; // "top", "manual", "auto", ...
    bool operator==(const TPrinterSettings&) const = default;
};

} // namespace platform::printer
