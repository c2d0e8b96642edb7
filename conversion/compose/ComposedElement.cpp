/*
 * Turns a template's XML elements into composed elements, then reads their attributes into text or
 * graphic specs when placement code asks for them. Reads go through ReadInteger for required
 * attributes and ReadIntegerOr for defaulted ones. Detail forms, whose names end in 'd', also read
 * the OF offset. For them, DetailLayerName and DetailLocation build each row's layer name and
 * position.
 */
#include "conversion/compose/ComposedElement.h"

#include "conversion/templates/TemplateElementKinds.h"
#include "conversion/templates/TemplatePenAndBrush.h"
#include "conversion/templates/TemplateValues.h"
#include "core/NumberText.h"

#include <charconv>
#include <iterator>

namespace conversion {
namespace {

using platform::xml::XmlElement;

// Detail forms are four-character names ending in 'd', such as "__fd" or "__sd"; "__f" is not one.
bool IsDetail(const XmlElement& element) {
    return element.Name.size() == 4 && element.Name.back() == 'd';
}

// Fields take their text from the spool; the other text elements carry fixed text in TX.
bool IsField(const XmlElement& element) {
    return element.Name == "__f" || element.Name == "__fd";
}

void ReadLocation(const XmlElement& element, pageengine::TLocation& place) {
    place.Top = ReadNumber(element, "T");
    place.Left = ReadNumber(element, "L");
    place.Right = ReadNumber(element, "R");
    place.Bottom = ReadNumber(element, "B");
}

// The values are thrown away; the reads only make a missing or malformed pen or brush attribute
// fail here.
void CheckPenAndBrush(const XmlElement& element) {
    for (const char* name : {"BC", "BS", "PC", "PS", "PM", "PW"})
        ReadInteger(element, name);
}

// Every font attribute except the name is read as a required integer.
platform::canvas::TFont ReadFont(const XmlElement& element) {
    platform::canvas::TFont font;
    font.SetCharset(static_cast<unsigned char>(ReadInteger(element, "FC")));
    font.SetColor(static_cast<platform::canvas::TColor>(ReadInteger(element, "FO")));
    font.SetHeight(ReadInteger(element, "FH"));
    font.SetName(element.Attribute("FN"));
    font.SetStyle(static_cast<platform::canvas::TFontStyles>(ReadInteger(element, "FY")));
    font.SetSize(ReadInteger(element, "FS"));
    return font;
}

} // namespace

// Order is kept, and an element that TemplateElementKind does not know is dropped. The three
// optionals start empty and are filled at placement.
TComposedElements ComposedElements(const std::vector<XmlElement>& elements) {
    TComposedElements list;
    list.reserve(elements.size());
    for (const XmlElement& element : elements)
        if (const TTemplateElementKind* kind = TemplateElementKind(element.Name))
            list.push_back({element, kind, std::nullopt, std::nullopt, std::nullopt});
    return list;
}

TTextElementSpec ReadTextElement(const XmlElement& element) {
    TTextElementSpec attrs;
    const bool field = IsField(element);
    attrs.N = element.Attribute("N");
    attrs.A = ReadInteger(element, "A");
    // Fixed text reads TX, while fields read their spool columns ST, SL, SR and SB instead.
    if (!field)
        attrs.TX = element.Attribute("TX");
    ReadLocation(element, attrs.Place);
    if (field) {
        attrs.ST = ReadInteger(element, "ST");
        attrs.SL = ReadInteger(element, "SL");
        attrs.SR = ReadInteger(element, "SR");
        attrs.SB = ReadInteger(element, "SB");
    }
    CheckPenAndBrush(element);
    attrs.Font = ReadFont(element);
    // Fixed text is always visible; fields default to visible when VI is absent.
    attrs.Visible = field ? ReadIntegerOr(element, "VI", 1) != 0 : true;
    attrs.Dilatation = ReadIntegerOr(element, "D", 0);
    attrs.Alignment = static_cast<unsigned char>(ReadIntegerOr(element, "FA", 0));
    // TR and FW apply only to master fields, and only when both parse as integers. For example,
    // TR="1" with FW="x" leaves both flags false.
    if (element.Name == "__f") {
        int trim = 0;
        int fill = 0;
        if (core::TryStrToInt(element.Attribute("TR"), trim) &&
            core::TryStrToInt(element.Attribute("FW"), fill)) {
            attrs.TrimText = trim != 0;
            attrs.FillWithZero = fill != 0;
        }
    }
    if (IsDetail(element))
        attrs.Offset = ReadIntegerOr(element, "OF", 0);
    return attrs;
}

TGraphicElementSpec ReadGraphicElement(const XmlElement& element, const TTemplateElementKind& elementKind) {
    using pageengine::TLayerKind;
    const TLayerKind kind = elementKind.Layer;
    TGraphicElementSpec attrs;
    attrs.N = element.Attribute("N");
    // Barcodes require the angle; shapes and images read it with a default.
    attrs.A = kind == TLayerKind::Barcode ? ReadInteger(element, "A") : ReadIntegerOr(element, "A", 0);
    ReadLocation(element, attrs.Place);
    switch (kind) {
    case TLayerKind::Shape: {
        attrs.SH = ReadInteger(element, "SH");
        attrs.Brush = TemplateBrush(ReadInteger(element, "BC"), ReadInteger(element, "BS"));
        const int color = ReadInteger(element, "PC");
        const int style = ReadInteger(element, "PS");
        const int mode = ReadInteger(element, "PM");
        attrs.Pen = TemplatePen(color, style, mode, ReadInteger(element, "PW"));
        break;
    }
    case TLayerKind::Image:
        attrs.RI = ReadInteger(element, "RI");
        attrs.TR = ReadIntegerOr(element, "TR", 0);
        break;
    case TLayerKind::Barcode:
        attrs.ST = ReadInteger(element, "ST");
        attrs.SL = ReadInteger(element, "SL");
        attrs.SR = ReadInteger(element, "SR");
        attrs.SB = ReadInteger(element, "SB");
        ReadFont(element); // must convert, though a barcode shows no text
        break;
    case TLayerKind::Text:
    case TLayerKind::RichText:
        // Not graphic elements: ReadTextElement reads the text ones, and no
        // template element places rich text.
        break;
    }
    if (IsDetail(element))
        attrs.Offset = ReadIntegerOr(element, "OF", 0);
    return attrs;
}

std::string DetailLayerName(int rowIndex, const std::string& name) {
    // "@007@Name": the row in at least three places, sign included. Made for
    // every field of every detail row, so built in one string.
    const long long row = rowIndex;
    // Twenty-four characters hold any long long magnitude. Negating in long long keeps INT_MIN
    // from overflowing.
    char digits[24];
    const char* end = std::to_chars(digits, std::end(digits), row < 0 ? -row : row).ptr;
    const auto size = static_cast<std::size_t>(end - digits);
    // A minus sign takes one of the three places: 7 gives "@007@N", -5 gives "@-05@N", and 1234
    // gives "@1234@N".
    const std::size_t places = row < 0 ? 2 : 3;
    std::string layerName;
    layerName.reserve(size + name.size() + 4);
    layerName += '@';
    if (row < 0)
        layerName += '-';
    if (size < places)
        layerName.append(places - size, '0');
    layerName.append(digits, size);
    layerName += '@';
    layerName += name;
    return layerName;
}

// The height is kept and only the top moves. For example, T=10, B=25, y=100 and offset 2 give top
// 102 and bottom 117.
pageengine::TLocation DetailLocation(const pageengine::TLocation& place, double y, double offset) {
    const double top = y + offset;
    return {place.Left, top, place.Right, top + (place.Bottom - place.Top)};
}

} // namespace conversion
