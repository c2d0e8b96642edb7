#pragma once
// The one measuring function of the system: painting, printing, TIFF, fax and
// PDF all measure text through it, from FreeType metrics of the face that
// fontconfig resolves, unhinted and without kerning, at 96 pixels per inch.
// Text is 8-bit Windows-1252.
#include "platform/canvas/Font.h"
#include "platform/canvas/FontFace.h"
#include "platform/canvas/Types.h"

#include <string_view>
#include <vector>

namespace platform::canvas {

struct TTextMetric {
    int Height = 0; // Ascent + Descent: the height of a line of text
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0; // from the font's own metrics
    int MaxCharWidth = 0;
};

// A face at the size and horizontal stretch a font asks for.
struct TScaledFace {
    const TFontFace* Face = nullptr;
    double Em = 0;     // character height in pixels
    double XScale = 1; // horizontal stretch from the font's Width
    double UnitX() const { return Em * XScale / Face->UnitsPerEm; }
    double UnitY() const { return Em / Face->UnitsPerEm; }
};

TScaledFace ScaleFont(const TFont& font);

TTextMetric GetTextMetrics(const TFont& font);

// Width (along the baseline, whatever the escapement) and line height of a
// text in a font, in whole pixels.
TSize TextExtent(const TFont& font, std::string_view text);

// The unrounded x of each character's origin along the baseline; one entry
// more than the text has characters, the last being the whole advance.
std::vector<double> TextPositions(const TFont& font, std::string_view text);

} // namespace platform::canvas
