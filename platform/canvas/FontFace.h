#pragma once
// Font faces resolved by name through fontconfig and loaded with FreeType,
// kept for the life of the process. Advances are in font units, read
// unhinted, so that every target measures text alike.
#include <array>
#include <string>

typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace platform::canvas {

struct TFontFace {
    FT_Face Face = nullptr;
    cairo_font_face_t* CairoFace = nullptr;
    std::string File;
    int UnitsPerEm = 2048;
    int Ascent = 0;       // font units above the baseline of a text cell
    int Descent = 0;      // font units below it
    int AvgCharWidth = 0; // font units
    int MaxAdvance = 0;   // font units
    int UnderlinePosition = 0;
    int UnderlineThickness = 0;
    int StrikeoutPosition = 0;
    int StrikeoutSize = 0;
    // Glyph index and advance of each Windows-1252 code.
    std::array<unsigned, 256> Glyph{};
    std::array<int, 256> Advance{};
};

// The face for a family name and style; fontconfig picks the nearest face
// when the family is not installed. Never fails while any font is installed;
// throws core::Exception when none is.
const TFontFace& ResolveFontFace(const std::string& family, bool bold, bool italic);

} // namespace platform::canvas
