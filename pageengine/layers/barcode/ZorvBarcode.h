#pragma once
// The barcode layer: an image layer whose own picture holds its text drawn as
// a symbol of one of the painter's 36 types, one pixel per module, scaled
// and turned into the layer's rectangle when painted. In PDF five linear
// types are written as vector barcodes, every other one as the picture.
#include "fbarcode/BarcodeTypes.h"
#include "pageengine/layers/image/ZorvImage.h"

#include <cstdint>
#include <string>

namespace pageengine {

class TZorvBarcode : public TZorvImage {
public:
    // Code 39, no text shown, unturned; no picture until DrawBarcode.
    TZorvBarcode(TZorvPaintBox& owner, int pageIndex);

    // Plain fields: changing them does not redraw the symbol.
    std::string Text;
    std::int32_t Reserved = 0;
    std::uint8_t BarType = fbarcode::bcCode39;
    bool ShowText = false;
    // Rows and columns of the last two-dimensional symbol drawn.
    std::int32_t MatrixHeight = 0;
    std::int32_t MatrixWidth = 0;

    // The DataMatrix and PDF417 types.
    bool IsMatrix() const { return BarType >= 23 && BarType <= 35; }

    // Draws the symbol of Text and BarType into the own picture as a 1-bit
    // bitmap, the bars as high as the layer. The painter's failures ("Barcode
    // must be numeric", a wrong type) pass to the caller; a two-dimensional
    // text that fits no symbol draws nothing, and what its encoder reports
    // goes to the document's error event.
    void DrawBarcode();

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void PDF() override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;
    // Copies keep the source's size and draw their symbol.
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix, int pageIndex,
                                         double dx, double dy, double angle) override;

private:
    // The factor a two-dimensional symbol is drawn with in a width x height
    // box: square modules, up to the shorter side, never below one.
    double MatrixScale(double width, double height) const;
    TZorvBarcode& CopyTo(TZorvPaintBox& owner, int pageIndex);
};

} // namespace pageengine
