#pragma once
// A page or detail element of the template being composed, with what its
// attributes say once they have been read. Attributes are read at the first
// placement of the element (so a malformed one fails there, after the pages
// before it were composed and delivered) and reused by later placements.
#include "pageengine/ZorvTypes.h"
#include "platform/canvas/Font.h"
#include "platform/xml/XmlElement.h"

#include <optional>
#include <string>
#include <vector>

namespace conversion {

// What a field or fixed-text element places.
struct TTextElementSpec {
    std::string N;
    int A = 0;                   // angle in degrees
    pageengine::TLocation Place; // T, L, R, B as written
    int ST = 0, SL = 0, SR = 0, SB = 0;
    platform::canvas::TFont Font;
    bool Visible = true;
    int Dilatation = 0;
    unsigned char Alignment = 0;
    bool TrimText = false;
    bool FillWithZero = false;
    std::string TX;    // fixed text
    double Offset = 0; // detail elements: OF
};

struct TComposedElement {
    platform::xml::XmlElement Source;
    std::optional<int> RowType;           // detail elements: RT, read at the first detail row
    std::optional<TTextElementSpec> Text; // read at the first placement
    bool Announced = false;               // a kind not composed here was reported once
};

using TComposedElements = std::vector<TComposedElement>;

// Wraps the template's element list.
TComposedElements ComposedElements(const std::vector<platform::xml::XmlElement>& elements);

// Reads a field or fixed-text element ("__f", "__t", "__fd", "__td");
// a required attribute that is missing or malformed raises core::ConvertError.
TTextElementSpec ReadTextElement(const platform::xml::XmlElement& element);

// Checks the attributes of a shape, image or barcode element the way their
// placement reads them; raises core::ConvertError as ReadTextElement.
void CheckOtherElement(const platform::xml::XmlElement& element);

} // namespace conversion
