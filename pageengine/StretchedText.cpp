#include "pageengine/StretchedText.h"

#include "core/Rounding.h"
#include "platform/canvas/FontFace.h"
#include "platform/canvas/TextMeasure.h"

namespace pageengine {

using platform::canvas::TFont;

TFont CreateRotatedFont(const TFont& font, int escapement, int width) {
    TFont rotated;
    rotated.Assign(font);
    rotated.SetEscapement(escapement);
    rotated.SetOrientation(escapement);
    rotated.SetWidth(width);
    return rotated;
}

TFont StretchedFont(const TFont& font, int escapement, int dilatation) {
    int average = 0;
    if (dilatation != 0)
        average = platform::canvas::GetTextMetrics(CreateRotatedFont(font, 0, 0)).AveCharWidth;
    return CreateRotatedFont(font, escapement, average + dilatation);
}

TCutText CutStretched(const TFont& font, std::string_view text, int maxWidth) {
    // Most texts fit whole: their width alone answers, measured as the
    // width of their longest head would be.
    const auto scaled = platform::canvas::ScaleFont(font);
    const double unit = scaled.UnitX();
    long long units = 0;
    bool backwards = false;
    for (unsigned char c : text) {
        units += scaled.Face->Advance[c];
        backwards = backwards || scaled.Face->Advance[c] < 0;
    }
    const int whole = core::RoundToInt(units * unit);
    if (whole <= maxWidth || text.empty())
        return {std::string(text), whole};
    if (backwards) {
        // A font that steps back: the widths of every head, searched.
        const auto positions = platform::canvas::TextPositions(font, text);
        return CutToWidth(text, maxWidth,
                          [&positions](std::size_t length) { return core::RoundToInt(positions[length]); });
    }
    // With no step back heads only widen: the longest head that fits is the
    // last before the first that does not. A head narrower than maxWidth
    // rounds to it at most, one wider than maxWidth + 1 beyond it; only
    // those between are rounded to decide.
    std::size_t length = 0;
    double fitting = 0;
    units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += scaled.Face->Advance[static_cast<unsigned char>(text[i])];
        const double head = units * unit;
        if (head > maxWidth + 1.0 || (head >= maxWidth && core::RoundToInt(head) > maxWidth))
            break;
        length = i + 1;
        fitting = head;
    }
    return {std::string(text.substr(0, length)), length == 0 ? 0 : core::RoundToInt(fitting)};
}

} // namespace pageengine
