/*
 * Reads the attributes of template XML elements, which are told apart only by their names.
 * ReadTextElement turns a field or fixed-text element into a TTextElementSpec. CheckOtherElement
 * reads a shape, image or barcode element's attributes only so that a malformed one raises.
 * ComposedElements wraps the element list with nothing read yet, so reading happens at first
 * placement. Required values go through ReadNumber and ReadInteger, while optional ones use
 * ReadIntegerOr with a default.
 */
#include "conversion/ComposedElement.h"

#include "conversion/TemplateValues.h"
#include "core/NumberText.h"

namespace conversion {
namespace {

using platform::xml::XmlElement;

// A detail element has a four-letter name ending in 'd', such as "__fd" or "__td"; "__f" and "__t"
// are master elements.
bool IsDetail(const XmlElement& element) {
    return element.Name.size() == 4 && element.Name.back() == 'd';
}

bool IsField(const XmlElement& element) {
    return element.Name == "__f" || element.Name == "__fd";
}

void ReadLocation(const XmlElement& element, pageengine::TLocation& place) {
    place.Top = ReadNumber(element, "T");
    place.Left = ReadNumber(element, "L");
    place.Right = ReadNumber(element, "R");
    place.Bottom = ReadNumber(element, "B");
}

// The values are thrown away: each read is there only so that a missing or malformed pen or brush
// attribute raises.
void CheckPenAndBrush(const XmlElement& element) {
    for (const char* name : {"BC", "BS", "PC", "PS", "PM", "PW"})
        ReadInteger(element, name);
}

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

// Each entry starts with no row type, no text spec and nothing announced; these are filled in at
// the first placement.
TComposedElements ComposedElements(const std::vector<XmlElement>& elements) {
    TComposedElements list;
    list.reserve(elements.size());
    for (const XmlElement& element : elements)
        list.push_back({element, std::nullopt, std::nullopt, false});
    return list;
}

TTextElementSpec ReadTextElement(const XmlElement& element) {
    TTextElementSpec spec;
    const bool field = IsField(element);
    spec.N = element.Attribute("N");
    spec.A = ReadInteger(element, "A");
    // Only fixed text carries TX; fields take their text from the spool.
    if (!field)
        spec.TX = element.Attribute("TX");
    ReadLocation(element, spec.Place);
    if (field) {
        spec.ST = ReadInteger(element, "ST");
        spec.SL = ReadInteger(element, "SL");
        spec.SR = ReadInteger(element, "SR");
        spec.SB = ReadInteger(element, "SB");
    }
    CheckPenAndBrush(element);
    spec.Font = ReadFont(element);
    // Fields are visible when VI is absent, and fixed text is always visible.
    spec.Visible = field ? ReadIntegerOr(element, "VI", 1) != 0 : true;
    spec.Dilatation = ReadIntegerOr(element, "D", 0);
    spec.Alignment = static_cast<unsigned char>(ReadIntegerOr(element, "FA", 0));
    // TR and FW count only on master fields ("__f"), and only as a pair: with TR="1" and FW
    // missing, both TrimText and FillWithZero stay false.
    if (element.Name == "__f") {
        int trim = 0;
        int fill = 0;
        if (core::TryStrToInt(element.Attribute("TR"), trim) &&
            core::TryStrToInt(element.Attribute("FW"), fill)) {
            spec.TrimText = trim != 0;
            spec.FillWithZero = fill != 0;
        }
    }
    // Only detail elements are placed relative to their row, so only they read OF.
    if (IsDetail(element))
        spec.Offset = ReadIntegerOr(element, "OF", 0);
    return spec;
}

void CheckOtherElement(const XmlElement& element) {
    // The third character of the name picks the kind, so "__s" gives 's'. A name shorter than
    // three characters gives ' ', and then only its location is checked.
    const char kind = element.Name.size() > 2 ? element.Name[2] : ' ';
    if (kind == 'b')
        ReadInteger(element, "A"); // shapes and images read it with a default
    pageengine::TLocation place;
    ReadLocation(element, place);
    if (kind == 's') {
        ReadInteger(element, "SH");
        CheckPenAndBrush(element);
    } else if (kind == 'i') {
        ReadInteger(element, "RI");
    } else if (kind == 'b') {
        for (const char* name : {"ST", "SL", "SR", "SB"})
            ReadInteger(element, name);
        ReadFont(element);
    }
}

} // namespace conversion
