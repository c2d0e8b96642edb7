#include "platform/richedit/RichAttributes.h"

#include "platform/canvas/TextMeasure.h"

#include <algorithm>
#include <cstdlib>

namespace platform::richedit {

namespace {

// a * b / c rounded half away from zero.
long long MulDiv(long long a, long long b, long long c) {
    const long long p = a * b;
    const long long q = (std::llabs(p) * 2 + c) / (2 * c);
    return p < 0 ? -q : q;
}

} // namespace

int TCharAttributes::HeightPixels() const {
    return static_cast<int>(MulDiv(SizeHalfPoints, canvas::ScreenPixelsPerInch, 144));
}

int ClampSize(long long halfPoints) {
    return static_cast<int>(std::clamp<long long>(halfPoints, MinSizeHalfPoints, MaxSizeHalfPoints));
}

std::string ClampFontName(std::string name) {
    if (name.size() > MaxFontNameLength)
        name.resize(MaxFontNameLength);
    return name;
}

TCharAttributes AttributesOfFont(const canvas::TFont& font) {
    TCharAttributes attributes;
    attributes.FontName = ClampFontName(font.Name());
    // A positive height is a cell height; the character height is what the
    // face is scaled to, which for the usual negative height is -Height.
    const int pixels =
        font.Height() < 0 ? -font.Height() : static_cast<int>(canvas::ScaleFont(font).Em + 0.5);
    attributes.SizeHalfPoints = ClampSize(MulDiv(pixels, 144, canvas::ScreenPixelsPerInch));
    attributes.Style = font.Style();
    attributes.Color = font.Color();
    attributes.Charset = font.Charset();
    attributes.Pitch = font.Pitch();
    return attributes;
}

void ApplyAttributes(const TCharAttributes& attributes, canvas::TFont& font, bool withColor) {
    font.SetName(attributes.FontName);
    font.SetHeight(-attributes.HeightPixels());
    font.SetStyle(attributes.Style);
    font.SetCharset(attributes.Charset);
    font.SetPitch(attributes.Pitch);
    if (withColor)
        font.SetColor(attributes.Color);
}

} // namespace platform::richedit
