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
    long long units = 0;
    for (unsigned char c : text)
        units += scaled.Face->Advance[c];
    const int whole = core::RoundToInt(units * scaled.UnitX());
    if (whole <= maxWidth || text.empty())
        return {std::string(text), whole};
    // One pass over the text gives the width of every head of it.
    const auto positions = platform::canvas::TextPositions(font, text);
    return CutToWidth(text, maxWidth,
                      [&positions](std::size_t length) { return core::RoundToInt(positions[length]); });
}

} // namespace pageengine
