#pragma once
// A font description. A negative Height is the character (em) height in
// pixels, a positive one the cell height; Size is in points at 96 pixels per
// inch. Escapement and Orientation are tenths of a degree counter-clockwise;
// a Width other than 0 stretches the font to that average character width.
#include "platform/canvas/Color.h"
#include "platform/canvas/GraphicsObject.h"

#include <string>

namespace platform::canvas {

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

constexpr int ScreenPixelsPerInch = 96;
constexpr unsigned char DEFAULT_CHARSET = 1;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value) { Set(name_, value); }
    int Height() const { return height_; }
    void SetHeight(int value) { Set(height_, value); }
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value) { Set(style_, value); }
    unsigned char Charset() const { return charset_; }
    void SetCharset(unsigned char value) { Set(charset_, value); }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Set(color_, value); }
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value) { Set(pitch_, value); }
    int Escapement() const { return escapement_; }
    void SetEscapement(int value) { Set(escapement_, value); }
    int Orientation() const { return orientation_; }
    void SetOrientation(int value) { Set(orientation_, value); }
    int Width() const { return width_; }
    void SetWidth(int value) { Set(width_, value); }

    void Assign(const TFont& other);
    bool operator==(const TFont& o) const;

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_ = 0;
    unsigned char charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    TFontPitch pitch_ = TFontPitch::fpDefault;
    int escapement_ = 0;
    int orientation_ = 0;
    int width_ = 0;
};

} // namespace platform::canvas
