#include "pageengine/StretchedText.h"

#include "core/Rounding.h"
#include "platform/canvas/FontFace.h"
#include "platform/canvas/TextMeasure.h"

#include <algorithm>
#include <limits>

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

namespace {

// The most font units a head of text may measure and still round to
// maxWidth pixels at most; -1 when not even an empty head does. Heads round
// to more pixels only as they grow, so a head fits exactly when its units
// are at most this.
long long MostUnits(double unit, int maxWidth) {
    // Beyond this no text of ours adds up, whatever its font.
    constexpr long long kBeyondAnyText = 1LL << 53;
    if (maxWidth < 0)
        return -1;
    // Widths round to the int range at most, so the widest width takes all.
    if (!(unit > 0) || maxWidth == std::numeric_limits<int>::max() ||
        (maxWidth + 1.0) / unit >= static_cast<double>(kBeyondAnyText))
        return kBeyondAnyText;
    long long most = static_cast<long long>((maxWidth + 0.5) / unit);
    while (most >= 0 && core::RoundToInt(static_cast<double>(most) * unit) > maxWidth)
        --most;
    while (core::RoundToInt(static_cast<double>(most + 1) * unit) <= maxWidth)
        ++most;
    return most;
}

} // namespace

TCutText CutStretched(const TFont& font, std::string_view text, int maxWidth) {
    const auto scaled = platform::canvas::ScaleFont(font);
    const double unit = scaled.UnitX();
    const long long most = MostUnits(unit, maxWidth);
    // The text is added up once: up to the longest head that fits, then the
    // rest.
    const auto& advance = scaled.Face->Advance;
    long long units = 0;
    int smallestStep = 0;
    std::size_t fitting = 0;
    for (; fitting < text.size(); ++fitting) {
        const int step = advance[static_cast<unsigned char>(text[fitting])];
        if (units + step > most)
            break;
        units += step;
        smallestStep = std::min(smallestStep, step);
    }
    const long long fittingUnits = units;
    for (std::size_t i = fitting; i < text.size(); ++i) {
        const int step = advance[static_cast<unsigned char>(text[i])];
        units += step;
        smallestStep = std::min(smallestStep, step);
    }
    const bool backwards = smallestStep < 0;
    const int whole = core::RoundToInt(static_cast<double>(units) * unit);
    if (whole <= maxWidth || text.empty())
        return {text, whole};
    if (backwards) {
        // A font that steps back: the widths of every head, searched.
        const auto positions = platform::canvas::TextPositions(font, text);
        return CutToWidth(text, maxWidth,
                          [&positions](std::size_t length) { return core::RoundToInt(positions[length]); });
    }
    // With no step back heads only widen: the longest head that fits is the
    // last before the first that does not.
    return {text.substr(0, fitting),
            fitting == 0 ? 0 : core::RoundToInt(static_cast<double>(fittingUnits) * unit)};
}

} // namespace pageengine
