/*
 * Turns a font's requested height and width into a pixel scale for its resolved face, then
 * measures with it. Each measuring function calls ScaleFont first and multiplies the face's design
 * units by UnitX or UnitY. Text widths add up advances in whole design units and scale only at the
 * end, so rounding error does not build up along a text.
 */
#include "platform/canvas/TextMeasure.h"

#include "core/Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace platform::canvas {

namespace {

constexpr double defaultEm = 16;

int Units(int units, double scale) {
    return core::RoundToInt(units * scale);
}

} // namespace

TScaledFace ScaleFont(const TFont& font) {
    TScaledFace scaled;
    scaled.Face = &ResolveFontFace(font.Name(), (font.Style() & fsBold) != 0, (font.Style() & fsItalic) != 0);
    const TFontFace& face = *scaled.Face;
    // The floor of 1 keeps a face with no ascent or descent from dividing by zero below.
    const int cell = std::max(1, face.Ascent + face.Descent);
    // A negative Height is the em height itself. A positive one is the cell height, ascent plus
    // descent, so it is converted: Height 20 on a face of 2048 units per em with a 2400-unit cell
    // gives Em = 20 * 2048 / 2400 ≈ 17.07. Zero takes defaultEm.
    if (font.Height() < 0)
        scaled.Em = -static_cast<double>(font.Height());
    else if (font.Height() > 0)
        scaled.Em = static_cast<double>(font.Height()) * face.UnitsPerEm / cell;
    else
        scaled.Em = defaultEm;
    const int width = std::abs(font.Width());
    // A nonzero Width sets XScale to the asked width over the face's own rounded average width at
    // this Em, so asking for the natural width gives 1.
    if (width > 0) {
        const int natural = Units(face.AvgCharWidth, scaled.Em / face.UnitsPerEm);
        scaled.XScale = static_cast<double>(width) / std::max(1, natural);
    }
    return scaled;
}

TTextMetric GetTextMetrics(const TFont& font) {
    const TScaledFace scaled = ScaleFont(font);
    const TFontFace& face = *scaled.Face;
    TTextMetric metric;
    metric.Ascent = Units(face.Ascent, scaled.UnitY());
    metric.Descent = Units(face.Descent, scaled.UnitY());
    metric.Height = metric.Ascent + metric.Descent;
    // The rounded em is taken from the line height, floored at 0. ExternalLeading stays 0.
    metric.InternalLeading = std::max(0, metric.Height - core::RoundToInt(scaled.Em));
    metric.AveCharWidth = Units(face.AvgCharWidth, scaled.UnitX());
    metric.MaxCharWidth = Units(face.MaxAdvance, scaled.UnitX());
    return metric;
}

std::vector<double> TextPositions(const TFont& font, std::string_view text) {
    const TScaledFace scaled = ScaleFont(font);
    const double unit = scaled.UnitX();
    std::vector<double> positions;
    positions.reserve(text.size() + 1);
    long long units = 0;
    positions.push_back(0);
    // Reading each byte as unsigned char keeps the Advance index in 0 to 255, never negative.
    for (unsigned char c : text) {
        units += scaled.Face->Advance[c];
        positions.push_back(units * unit);
    }
    return positions;
}

TSize TextExtent(const TFont& font, std::string_view text) {
    const TScaledFace scaled = ScaleFont(font);
    long long units = 0;
    for (unsigned char c : text)
        units += scaled.Face->Advance[c];
    const TFontFace& face = *scaled.Face;
    // The height is the sum of separately rounded ascent and descent, the same as GetTextMetrics'
    // Height.
    return {core::RoundToInt(units * scaled.UnitX()),
            Units(face.Ascent, scaled.UnitY()) + Units(face.Descent, scaled.UnitY())};
}

} // namespace platform::canvas
