/*
 * Converts layer properties to and from XML attribute text. The writers format numbers with
 * XmlFloat, XmlInt and XmlColor. The readers get each required attribute through TextAttribute and
 * throw core::ConvertError when it is missing, malformed or out of range. The brush/pen and font
 * readers return a value rather than changing a layer, and ApplyBrushPen or ApplyFont then assigns
 * it. A read that throws therefore leaves the layer as it was. ReadLocationAttributes also checks
 * the four edges together and throws core::ReadError when they are out of bounds.
 */
#include "pageengine/files/XmlLayerAttributes.h"

#include "core/Exception.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "pageengine/files/DocumentFiles.h"
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/CustomZorvGraphic.h"
#include "platform/script/NumberText.h"

#include <cmath>

namespace pageengine {

namespace pc = platform::canvas;
namespace px = platform::xml;

namespace {

// Colours travel as the signed 32-bit values of the class library.
std::string XmlColor(pc::TColor color) {
    // The cast to a signed 32-bit value writes a colour with its top bit set as a negative number;
    // for example, 0xFF000000 becomes "-16777216".
    return XmlInt(static_cast<std::int32_t>(color));
}
pc::TColor ColorAttribute(const px::XmlNode& node, std::string_view name) {
    // Reverses XmlColor's cast, so the signed text read back gives the same bits.
    return static_cast<pc::TColor>(IntAttribute(node, name));
}

} // namespace

std::string XmlFloat(double value) {
    return platform::script::FloatToStr(value);
}
std::string XmlInt(long long value) {
    return core::IntToStr(value);
}
std::string XmlAngle(float angle) {
    // Rounds halves to even, so 2.5 is written as "2" and 3.5 as "4".
    return XmlInt(core::RoundToInt(angle));
}

std::string TextAttribute(const px::XmlNode& node, std::string_view name) {
    // Only a missing attribute fails here. An attribute that is present but empty is returned as
    // "", and the number readers then judge that text.
    if (!node.HasAttribute(name))
        throw core::ConvertError("Attribute " + std::string(name) + " not found in " + node.Name());
    return node.Attribute(name);
}

int IntAttribute(const px::XmlNode& node, std::string_view name) {
    return core::StrToInt(TextAttribute(node, name));
}

double FloatAttribute(const px::XmlNode& node, std::string_view name) {
    const std::string text = TextAttribute(node, name);
    double value = 0;
    // Also rejects text the parser does accept when the result is infinite or NaN, so no such
    // value reaches a location.
    if (!core::TryStrToFloat(text, value) || !std::isfinite(value))
        throw core::ConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

int OrdinalAttribute(const px::XmlNode& node, std::string_view name, int last) {
    const int value = IntAttribute(node, name);
    // The range is inclusive. With last = 255, values 0 to 255 pass, while -1 and 256 throw.
    if (value < 0 || value > last)
        throw core::ConvertError("Invalid value " + XmlInt(value) + " of attribute " + std::string(name));
    return value;
}

int Int16Attribute(const px::XmlNode& node, std::string_view name) {
    const int value = IntAttribute(node, name);
    // Matches the 16-bit fields of the binary records; for example, 40000 throws here.
    if (value < -32768 || value > 32767)
        throw core::ConvertError("Invalid value " + XmlInt(value) + " of attribute " + std::string(name));
    return value;
}

int OptionalIntAttribute(const px::XmlNode& node, std::string_view name, int fallback) {
    // Never throws. Any text that StrToIntDef cannot parse gives fallback.
    return core::StrToIntDef(node.Attribute(name), fallback);
}

void WriteLocationAttributes(px::XmlWriterElement& element, const TLocation& location) {
    element.SetAttribute("T", XmlFloat(location.Top));
    element.SetAttribute("L", XmlFloat(location.Left));
    element.SetAttribute("R", XmlFloat(location.Right));
    element.SetAttribute("B", XmlFloat(location.Bottom));
}

TLocation ReadLocationAttributes(const px::XmlNode& node) {
    TLocation location;
    location.Top = FloatAttribute(node, "T");
    location.Left = FloatAttribute(node, "L");
    location.Right = FloatAttribute(node, "R");
    location.Bottom = FloatAttribute(node, "B");
    // The edges are checked only after all four are read. Any single malformed edge fails first
    // with ConvertError, and only a well-formed but out-of-bounds set fails with ReadError.
    if (!LocationInBounds(location))
        throw core::ReadError("Invalid layer location");
    return location;
}

void WriteBrushPenAttributes(px::XmlWriterElement& element, TCustomZorvGraphic& layer) {
    element.SetAttribute("BC", XmlColor(layer.Brush().Color()));
    // Styles and modes are written as their ordinals. The reader bounds each one with the matching
    // last constant before casting it back.
    element.SetAttribute("BS", XmlInt(static_cast<int>(layer.Brush().Style())));
    element.SetAttribute("PC", XmlColor(layer.Pen().Color()));
    element.SetAttribute("PS", XmlInt(static_cast<int>(layer.Pen().Style())));
    element.SetAttribute("PM", XmlInt(static_cast<int>(layer.Pen().Mode())));
    // The width is written as a plain int, but the reader accepts only the 16-bit range.
    element.SetAttribute("PW", XmlInt(layer.Pen().Width()));
}

TBrushPen ReadBrushPenAttributes(const px::XmlNode& node) {
    TBrushPen style;
    style.Brush.SetColor(ColorAttribute(node, "BC"));
    // The range check comes before the cast, so no enum value outside the declared range is ever
    // made.
    style.Brush.SetStyle(static_cast<pc::TBrushStyle>(OrdinalAttribute(node, "BS", lastBrushStyle)));
    style.Pen.SetColor(ColorAttribute(node, "PC"));
    style.Pen.SetStyle(static_cast<pc::TPenStyle>(OrdinalAttribute(node, "PS", lastPenStyle)));
    style.Pen.SetMode(static_cast<pc::TPenMode>(OrdinalAttribute(node, "PM", lastPenMode)));
    style.Pen.SetWidth(Int16Attribute(node, "PW"));
    return style;
}

void ApplyBrushPen(const TBrushPen& style, TCustomZorvGraphic& layer) {
    layer.SetBrush(style.Brush);
    layer.SetPen(style.Pen);
}

void WriteFontAttributes(px::XmlWriterElement& element, TCustomZorvGraphic& layer) {
    const pc::TFont& font = layer.Font();
    element.SetAttribute("FC", XmlInt(font.Charset()));
    element.SetAttribute("FO", XmlColor(font.Color()));
    element.SetAttribute("FH", XmlInt(font.Height()));
    element.SetAttribute("FN", font.Name());
    // Only the known style bits are written. The reader masks again, so unknown bits in a file are
    // dropped on both sides.
    element.SetAttribute("FY", XmlInt(font.Style() & allFontStyles));
    element.SetAttribute("FS", XmlInt(font.Size()));
}

pc::TFont ReadFontAttributes(const px::XmlNode& node) {
    pc::TFont font;
    // Limiting the charset to 0..255 keeps the cast to unsigned char from wrapping.
    font.SetCharset(static_cast<unsigned char>(OrdinalAttribute(node, "FC", 255)));
    font.SetColor(ColorAttribute(node, "FO"));
    font.SetHeight(Int16Attribute(node, "FH"));
    font.SetName(TextAttribute(node, "FN"));
    font.SetStyle(static_cast<pc::TFontStyles>(OptionalIntAttribute(node, "FY", 0)) & allFontStyles);
    font.SetSize(Int16Attribute(node, "FS"));
    return font;
}

void ApplyFont(const pc::TFont& font, TCustomZorvGraphic& layer) {
    if (!(font == layer.Font()))
        layer.SetFont(font);
}

} // namespace pageengine
