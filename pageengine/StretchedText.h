#pragma once
// Stretched and turned text: the font a line is drawn in and the line cut to
// its width, measured through the one measuring function of the canvas so
// that painting, printing and PDF agree on every width.
#include "pageengine/AngleText.h"
#include "platform/canvas/Font.h"

#include <string_view>

namespace pageengine {

// A copy of font turned by escapement (tenths of a degree, counter-clockwise)
// in both escapement and orientation, with the character width width (0:
// the font's own proportions).
platform::canvas::TFont CreateRotatedFont(const platform::canvas::TFont& font, int escapement, int width);

// The drawing font of a stretched line: turned by escapement, its average
// character width grown by dilatation pixels; dilatation 0 keeps the font's
// own proportions.
platform::canvas::TFont StretchedFont(const platform::canvas::TFont& font, int escapement, int dilatation);

// The text cut from its end until it fits maxWidth in font; the cut refers
// to text.
TCutText CutStretched(const platform::canvas::TFont& font, std::string_view text, int maxWidth);

} // namespace pageengine
