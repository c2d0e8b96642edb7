// Cutting fields and pages out of the spool body.
#include "conversion/UDmMotore.h"
#include "core/Text.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"

#include <algorithm>

namespace conversion {
namespace {

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

constexpr char kFormFeed = '\f';

// A page is padded with empty rows to the rows per page, but never beyond
// this: no printed page holds as many, and a spool header or template that
// claims billions must not make the service claim memory for them. Rows
// past the padding read as empty all the same.
constexpr std::size_t kMaxPaddedRows = 10000;

} // namespace

bool TDMMotore::NextPage(core::TStringList& page, int rp, bool& lastPage) {
    page.clear();
    lastPage = true;
    bool taken = false;

    // A page starts only when one of the first rp + 1 lines holds text.
    const std::size_t window =
        rp < 0 ? 0 : std::min<std::size_t>(Body.size(), static_cast<std::size_t>(rp) + 1);
    std::size_t k = window;
    for (std::size_t i = 0; i < window; ++i) {
        if (!IsBlankLine(Body.Line(i))) {
            k = i;
            break;
        }
    }

    if (k < window) {
        std::size_t taking = 0;
        while (taking < Body.size()) {
            const std::string_view line = Body.Line(taking);
            const bool endsPage = !line.empty() && line.back() == kFormFeed;
            ++taking;
            if (endsPage)
                break;
        }
        page.assign(Body.begin(), Body.begin() + static_cast<std::ptrdiff_t>(taking));
        Body.DropFront(taking);
        if (!page.back().empty() && page.back().back() == kFormFeed)
            page.back().pop_back();
        taken = true;
        if (rp > 0 && page.size() < static_cast<std::size_t>(rp))
            page.resize(std::max(page.size(), std::min(static_cast<std::size_t>(rp), kMaxPaddedRows)));
    }

    // Whether text remains: the remaining body is examined from k on.
    for (std::size_t i = k; i < Body.size(); ++i) {
        if (!IsBlankLine(Body.Line(i))) {
            lastPage = false;
            break;
        }
    }

    // A run of rp + 1 blank lines ends the pages even when text follows it;
    // that text is not converted, and the log says so.
    if (!taken && !lastPage)
        Log(0, "Testo dopo " + std::to_string(window) + " righe vuote non convertito: " +
                   platform::system::ShownName(platform::system::ExtractFileName(SpoolFileName)));
    return taken;
}

} // namespace conversion
