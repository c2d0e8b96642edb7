#include "pageengine/StretchedText.h"

#include "core/Rounding.h"
#include "platform/canvas/FontFace.h"
#include "platform/canvas/TextMeasure.h"

#include <vector>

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
    for (unsigned char c : text)
        units += scaled.Face->Advance[c];
    const int whole = core::RoundToInt(units * unit);
    if (whole <= maxWidth || text.empty())
        return {std::string(text), whole};
    // The width of every head of it, as the canvas measures them.
    std::vector<double> positions(text.size() + 1);
    units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += scaled.Face->Advance[static_cast<unsigned char>(text[i])];
        positions[i + 1] = units * unit;
    }
    return CutToWidth(text, maxWidth,
                      [&positions](std::size_t length) { return core::RoundToInt(positions[length]); });
}

} // namespace pageengine
