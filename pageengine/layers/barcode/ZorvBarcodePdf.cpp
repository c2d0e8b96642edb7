// The barcode layer in PDF: the linear types the type table gives a vector
// kind as vector barcodes, every other type as its drawn picture.
#include "core/Text.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/barcode/LinearBarcodeBars.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"

#include <optional>

namespace pageengine {

namespace {

using platform::pdf::LinearBarcodeKind;

// The type table says which types a PDF draws as vector barcodes.
std::optional<LinearBarcodeKind> VectorKind(std::uint8_t barType) {
    if (!fbarcode::IsValidBarcodeType(barType))
        return std::nullopt;
    return fbarcode::BarcodeTypeInfo(static_cast<fbarcode::TBarcodeType>(barType)).VectorKind;
}

} // namespace

void TZorvBarcode::PDF() {
    if (core::IsBlank(Text))
        return;
    // A two-dimensional text that fits no symbol has nothing to show.
    if (IsMatrix() && (MatrixWidth <= 0 || MatrixHeight <= 0))
        return;
    auto& pdf = *ZorvPaintBox->PdfDocument;
    pdf.SetFillColourCmyk(0, 0, 0, 1);
    if (IsMatrix()) {
        // The layer keeps the size of its drawn symbol from now on.
        const double s = MatrixScale(Location.Right - Location.Left, Location.Bottom - Location.Top);
        TLocation location = Location;
        location.Right = location.Left + MatrixWidth * s;
        location.Bottom = location.Top + MatrixHeight * s;
        SetLocation(location);
    }
    const auto kind = VectorKind(BarType);
    if (!kind) {
        DrawWantedBarcode();
        TZorvImage::PDF();
        return;
    }
    pdf.SetLinearBarcodeEncoder(LinearBarcodeBars);
    // A text that does not suit the kind leaves no barcode.
    if (Angle == 90)
        pdf.DrawLinearBarcode(Text + "/RA", *kind, 0, Location.Left, Location.Top - LayerWidth(),
                              LayerHeight(), LayerWidth());
    else if (Angle == 180)
        pdf.DrawLinearBarcode(Text + "/RU", *kind, 0, Location.Left, Location.Top, LayerWidth(),
                              LayerHeight());
    else
        pdf.DrawLinearBarcode(Text, *kind, 0, Location.Left, Location.Top, LayerWidth(), LayerHeight());
}

} // namespace pageengine
