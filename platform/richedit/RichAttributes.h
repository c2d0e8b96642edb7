#pragma once
// The attributes of one character of formatted text and the alignment of a
// paragraph. Sizes are kept in half points, as RTF writes them, so text read
// and written again keeps its exact size; the pixel height follows at 96
// pixels per inch.
#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"

#include <string>

namespace platform::richedit {

// Longest font name a character can carry; longer names are cut.
constexpr std::size_t MaxFontNameLength = 31;
// Sizes outside this range (half points) are brought to its nearest end.
constexpr int MinSizeHalfPoints = 1;
constexpr int MaxSizeHalfPoints = 3276;

struct TCharAttributes {
    std::string FontName = "Arial";
    int SizeHalfPoints = 20;
    canvas::TFontStyles Style = 0;
    canvas::TColor Color = canvas::clWindowText;
    unsigned char Charset = canvas::DEFAULT_CHARSET;
    canvas::TFontPitch Pitch = canvas::TFontPitch::fpDefault;

    // The character height in pixels (positive).
    int HeightPixels() const;
    bool operator==(const TCharAttributes&) const = default;
};

// A size in half points kept within the supported range.
int ClampSize(long long halfPoints);
// A font name cut to the longest name a character can carry.
std::string ClampFontName(std::string name);

// The attributes a font stands for, and the font of some attributes (which
// keeps the font's other settings: escapement, width).
TCharAttributes AttributesOfFont(const canvas::TFont& font);
void ApplyAttributes(const TCharAttributes& attributes, canvas::TFont& font, bool withColor = true);

enum class TParaAlignment : unsigned char { Left = 1, Right = 2, Center = 3, Justify = 4 };

} // namespace platform::richedit
