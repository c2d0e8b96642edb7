#include "pageengine/layers/barcode/LinearBarcodeBars.h"

#include "fbarcode/SymbolGeometry.h"
#include "fbarcode/linear/CheckDigits.h"
#include "fbarcode/linear/Code128.h"
#include "fbarcode/linear/Code39.h"
#include "fbarcode/linear/EanUpc.h"
#include "fbarcode/linear/PostNet.h"
#include "fbarcode/linear/TwoOfFive.h"

#include <algorithm>
#include <string>

namespace pageengine {

namespace {

using platform::pdf::LinearBar;
using platform::pdf::LinearBarcodeKind;
namespace linear = fbarcode::linear;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Characters outside the Code 39 table are skipped, as the painter skips
// them, so the PDF shows the symbol the page shows.
bool HasCode39Character(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return linear::Code39Value(c) >= 0; });
}

// The element string of the text, empty when the text does not suit the kind.
std::string Elements(std::string_view text, LinearBarcodeKind kind) {
    switch (kind) {
    case LinearBarcodeKind::Code39:
        return HasCode39Character(text) ? linear::EncodeCode39(text, false) : std::string();
    case LinearBarcodeKind::Ean13:
        if (text.size() != 13 || !AllDigits(text) ||
            linear::AppendCheckDigit(text.substr(0, 12), fbarcode::csmModulo10) != text)
            return {};
        return linear::EncodeEan13(text, false, fbarcode::csmModulo10);
    case LinearBarcodeKind::Code128: {
        const auto inSet = [&](auto value) {
            return std::all_of(text.begin(), text.end(),
                               [&](char c) { return value(static_cast<unsigned char>(c)) >= 0; });
        };
        if (text.empty())
            return {};
        if (inSet(linear::Code128ValueB))
            return linear::EncodeCode128(text, linear::TCode128Start::SetB, false);
        if (inSet(linear::Code128ValueA))
            return linear::EncodeCode128(text, linear::TCode128Start::SetA, false);
        return {};
    }
    case LinearBarcodeKind::Postnet:
        return AllDigits(text) ? linear::EncodePostNet(text) : std::string();
    case LinearBarcodeKind::Interleaved2Of5:
        return AllDigits(text) ? linear::EncodeInterleaved2of5(text) : std::string();
    }
    return {};
}

} // namespace

std::vector<LinearBar> LinearBarcodeBars(std::string_view text, LinearBarcodeKind kind) {
    const std::string elements = Elements(text, kind);
    if (elements.empty())
        return {};
    // Wide elements three modules wide for the two-width kinds; the module
    // kinds take their widths of one to four modules exactly.
    const bool twoWidths = kind == LinearBarcodeKind::Code39 || kind == LinearBarcodeKind::Interleaved2Of5;
    const fbarcode::TWidthClasses classes = fbarcode::ComputeWidthClasses(1, twoWidths ? 3.0 : 2.0);
    const double total = fbarcode::MeasureElements(elements, classes);
    std::vector<LinearBar> bars;
    double at = 0;
    for (const char element : elements) {
        const fbarcode::TElement e = fbarcode::DecodeElement(element, classes);
        if (e.Kind == fbarcode::TElementKind::Bar)
            bars.push_back({at / total, e.Width / total, 0, 1});
        else if (e.Kind == fbarcode::TElementKind::ShortBar) // two fifths high, on the bottom edge
            bars.push_back({at / total, e.Width / total, 0.6, 0.4});
        at += e.Width;
    }
    return bars;
}

} // namespace pageengine
