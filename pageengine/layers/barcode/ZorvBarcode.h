#pragma once
// The barcode layer: an image layer whose own picture holds its text drawn as
// a symbol of one of the painter's types (fbarcode/BarcodeTypes.h), one pixel
// per module, scaled and turned into the layer's rectangle when painted. In
// PDF the linear types with a vector kind are written as vector barcodes,
// every other one as the picture.
#include "fbarcode/BarcodeTypes.h"
#include "pageengine/layers/image/ZorvImage.h"

#include <cstdint>
#include <optional>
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
    bool IsMatrix() const { return IsMatrixType(BarType); }
    static bool IsMatrixType(std::uint8_t barType) { return fbarcode::IsTwoDimensionalBarcodeType(barType); }

    // Draws the symbol of Text and BarType into the own picture as a 1-bit
    // bitmap, the bars as high as the layer. The painter's failures ("Barcode
    // must be numeric", a wrong type) pass to the caller; a two-dimensional
    // text that fits no symbol draws nothing, and what its encoder reports
    // goes to the document's error event.
    void DrawBarcode();
    // DrawBarcode as the fields are now, but put off until the picture is
    // first wanted: painting on a canvas that draws, the PDF of a symbol
    // written as a picture, scripts. The symbol drawn then is the one of the
    // fields of now, and a failure leaves the layer without a symbol, as
    // DrawBarcode's callers leave it. A vector PDF never wants it. A
    // two-dimensional symbol is drawn at once: its size is read from it.
    void DrawBarcodeWhenWanted();
    // Draws a symbol DrawBarcodeWhenWanted put off; nothing else.
    void DrawWantedBarcode();

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void PDF() override;
    std::optional<TLayerKind> Kind() const override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;
    // Copies keep the source's size and draw their symbol.
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix, int pageIndex,
                                         double dx, double dy, double angle) override;

private:
    // What the symbol is drawn from.
    struct TSymbol {
        std::string Text;
        std::uint8_t BarType = fbarcode::bcCode39;
        int Height = 0;
        bool ShowText = false;
        platform::canvas::TFont Font;
    };
    TSymbol CurrentSymbol();
    void DrawSymbol(const TSymbol& symbol);
    std::optional<TSymbol> wanted_;

    // The factor a two-dimensional symbol is drawn with in a width x height
    // box: square modules, up to the shorter side, never below one.
    double MatrixScale(double width, double height) const;
    TZorvBarcode& CopyTo(TZorvPaintBox& owner, int pageIndex);
};

} // namespace pageengine
