/*
 * Builds canvas pens and brushes from template integers. Each style and mode ordinal is checked
 * against its enumeration's last value, while colour and width pass through unchecked.
 */
#include "conversion/templates/TemplatePenAndBrush.h"

#include "core/Exception.h"

#include <string>

namespace conversion {
namespace {

using namespace platform::canvas;

// The ordinal as an enumeration value, when it names one of the last's.
template <class Enum> Enum Ordinal(int value, Enum last, const char* what) {
    // Accepts 0 through the ordinal of last; -1, for example, raises "'-1' is not a valid pen
    // style".
    if (value < 0 || value > static_cast<int>(last))
        throw core::ConvertError("'" + std::to_string(value) + "' is not a valid " + what);
    return static_cast<Enum>(value);
}

} // namespace

TBrush TemplateBrush(int color, int style) {
    TBrush brush;
    brush.SetColor(static_cast<TColor>(color));
    brush.SetStyle(Ordinal(style, TBrushStyle::bsDiagCross, "brush style"));
    return brush;
}

TPen TemplatePen(int color, int style, int mode, int width) {
    TPen pen;
    pen.SetColor(static_cast<TColor>(color));
    pen.SetStyle(Ordinal(style, TPenStyle::psInsideFrame, "pen style"));
    pen.SetMode(Ordinal(mode, TPenMode::pmNotXor, "pen mode"));
    pen.SetWidth(width);
    return pen;
}

} // namespace conversion
