/*
 * Turns a session's settings into CUPS job option pairs in a fixed order, adding each one only
 * when it is set. An empty string, or a count or resolution of zero or less, leaves the queue's
 * own default.
 */
#include "platform/printer/CupsOptions.h"

namespace platform::printer {

TJobOptions CupsOptions(const TPrinterSettings& s, const std::string& media) {
    TJobOptions options;
    if (!media.empty())
        options.emplace_back("media", media);
    if (!s.MediaSource.empty())
        options.emplace_back("media-source", s.MediaSource);
    if (s.Copies > 0)
        options.emplace_back("copies", std::to_string(s.Copies));
    if (!s.Sides.empty())
        options.emplace_back("sides", s.Sides);
    if (!s.ColorMode.empty())
        options.emplace_back("print-color-mode", s.ColorMode);
    // Equal axes give "300dpi"; unequal ones give "600x300dpi", with X first.
    if (s.ResolutionX > 0 && s.ResolutionY > 0)
        options.emplace_back("printer-resolution", s.ResolutionX == s.ResolutionY
                                                       ? std::to_string(s.ResolutionX) + "dpi"
                                                       : std::to_string(s.ResolutionX) + "x" +
                                                             std::to_string(s.ResolutionY) + "dpi");
    if (s.Quality > 0)
        options.emplace_back("print-quality", std::to_string(s.Quality));
    return options;
}

} // namespace platform::printer
