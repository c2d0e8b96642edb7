#pragma once
// A page or detail element of the template being composed, with what its
// attributes say once they have been read. Attributes are read at the first
// placement of the element (so a malformed one fails there, after the pages
// before it were composed and delivered) and reused by later placements.
#include "pageengine/ZorvTypes.h"
#include "platform/canvas/Brush.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"
#include "platform/xml/XmlElement.h"

#include <optional>
#include <string>
#include <vector>

namespace conversion {

struct TTemplateElementKind; // TemplateElementKinds.h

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

// What a shape, image or barcode element places; each kind fills its own part.
struct TGraphicElementSpec {
    std::string N;
    int A = 0;                   // angle in degrees
    pageengine::TLocation Place; // T, L, R, B as written
    double Offset = 0;           // detail elements: OF
    // shapes
    int SH = 0;
    platform::canvas::TBrush Brush;
    platform::canvas::TPen Pen;
    // images
    int RI = 0;
    int TR = 0; // transparency in percent
    // barcodes: the spool columns of the text
    int ST = 0, SL = 0, SR = 0, SB = 0;
};

struct TComposedElement {
    platform::xml::XmlElement Source;
    const TTemplateElementKind* Kind;           // its row in kTemplateElements
    std::optional<int> RowType;                 // detail elements: RT, read at the first detail row
    std::optional<TTextElementSpec> Text;       // read at the first placement
    std::optional<TGraphicElementSpec> Graphic; // likewise
};

using TComposedElements = std::vector<TComposedElement>;

// Wraps the template's element list; an element no kind of
// kTemplateElements names places nothing and is left out.
TComposedElements ComposedElements(const std::vector<platform::xml::XmlElement>& elements);

// Reads a field or fixed-text element ("__f", "__t", "__fd", "__td");
// a required attribute that is missing or malformed raises core::ConvertError.
TTextElementSpec ReadTextElement(const platform::xml::XmlElement& element);

// Reads a shape, image or barcode element ("__s", "__i", "__b" and their
// detail forms) of the kind; raises core::ConvertError as
// ReadTextElement, also for a pen or brush style or mode that names nothing.
TGraphicElementSpec ReadGraphicElement(const platform::xml::XmlElement& element,
                                       const TTemplateElementKind& kind);

// A detail element's layer name: "@", the row index in at least three
// digits, "@" and the element's name.
std::string DetailLayerName(int rowIndex, const std::string& name);

// A detail element's location: the element's left and right, its height,
// and the row's top y moved down by the element's offset.
pageengine::TLocation DetailLocation(const pageengine::TLocation& place, double y, double offset);

} // namespace conversion
