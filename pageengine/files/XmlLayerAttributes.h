#pragma once
// The attributes the XML document format gives layers: numbers as text with
// "." as the decimal separator, the location (T, L, R, B), brush and pen
// (BC, BS, PC, PS, PM, PW) and font (FC, FO, FH, FN, FY, FS), written and
// read back with the checks the reader makes.
#include "pageengine/ZorvTypes.h"
#include "platform/canvas/Brush.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlWriter.h"

#include <string>
#include <string_view>

namespace pageengine {

class TCustomZorvGraphic;

// The shortest general form of at most 15 significant digits.
std::string XmlFloat(double value);
std::string XmlInt(long long value);

// Required attributes: a missing or malformed one fails with
// core::ConvertError.
std::string TextAttribute(const platform::xml::XmlNode& node, std::string_view name);
int IntAttribute(const platform::xml::XmlNode& node, std::string_view name);
double FloatAttribute(const platform::xml::XmlNode& node, std::string_view name);
// An integer that fits 16 bits, as the binary records keep it.
int Int16Attribute(const platform::xml::XmlNode& node, std::string_view name);
// An integer from 0 to last.
int OrdinalAttribute(const platform::xml::XmlNode& node, std::string_view name, int last);
// An optional integer: fallback when missing or malformed.
int OptionalIntAttribute(const platform::xml::XmlNode& node, std::string_view name, int fallback);

void WriteLocationAttributes(platform::xml::XmlWriterElement& element, const TLocation& location);
TLocation ReadLocationAttributes(const platform::xml::XmlNode& node);

void WriteBrushPenAttributes(platform::xml::XmlWriterElement& element, TCustomZorvGraphic& layer);
struct TBrushPen {
    platform::canvas::TBrush Brush;
    platform::canvas::TPen Pen;
};
TBrushPen ReadBrushPenAttributes(const platform::xml::XmlNode& node);
void ApplyBrushPen(const TBrushPen& style, TCustomZorvGraphic& layer);

void WriteFontAttributes(platform::xml::XmlWriterElement& element, TCustomZorvGraphic& layer);
// The font the attributes describe (every field a layer's font sets); FY is
// optional (a regular font).
platform::canvas::TFont ReadFontAttributes(const platform::xml::XmlNode& node);
// Assigns the font when it differs from the layer's: only a change refits
// the layer's height.
void ApplyFont(const platform::canvas::TFont& font, TCustomZorvGraphic& layer);

// The angle rounded to whole degrees, halves to even.
std::string XmlAngle(float angle);

} // namespace pageengine
