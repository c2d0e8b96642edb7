// Cutting fields and pages out of the spool body.
#include "conversion/UDmMotore.h"
#include "core/Text.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"

#include <algorithm>

namespace conversion {
namespace {

bool IsBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

constexpr char kFormFeed = '\f';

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
        if (!IsBlankLine(Body[i])) {
            k = i;
            break;
        }
    }

    if (k < window) {
        std::size_t taking = 0;
        while (taking < Body.size()) {
            const bool endsPage = !Body[taking].empty() && Body[taking].back() == kFormFeed;
            ++taking;
            if (endsPage)
                break;
        }
        page.assign(std::make_move_iterator(Body.begin()),
                    std::make_move_iterator(Body.begin() + static_cast<std::ptrdiff_t>(taking)));
        Body.erase(Body.begin(), Body.begin() + static_cast<std::ptrdiff_t>(taking));
        if (!page.back().empty() && page.back().back() == kFormFeed)
            page.back().pop_back();
        taken = true;
        if (rp > 0 && page.size() < static_cast<std::size_t>(rp))
            page.resize(static_cast<std::size_t>(rp));
    }

    // Whether text remains: the remaining body is examined from k on.
    for (std::size_t i = k; i < Body.size(); ++i) {
        if (!IsBlankLine(Body[i])) {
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
