#pragma once
// The ECC200 DataMatrix control the barcode painter uses for its types 30 to
// 34: tilde escapes, the ASCII, C40, Text, Base 256, raw and automatic
// encodations, a preferred format, the symbol as a module matrix, and its
// own painting with a module size, a margin and colours.
#include "fbarcode/ModuleMatrix.h"
#include "fbarcode/ecc200/Ecc200Encodation.h"
#include "fbarcode/ecc200/Ecc200Formats.h"
#include "fbarcode/ecc200/Ecc200Painting.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fbarcode {

class TDatamatrix {
public:
    bool AutoFit = true;
    int PixelsDot = 4;
    int Margin = 30;
    int offsetX = 0;
    int offsetY = 0;
    bool ProcessTilde = false;
    TFormat PreferredFormat = TFormat::AUTO;
    bool rebuild = true;
    std::string Code;
    TEncoding Encoding = TEncoding::E_ASCII;
    platform::canvas::TColor BackColor = 0xFFFFFF;
    platform::canvas::TColor BarColor = 0;
    // The control's size in pixels.
    int Width = 200;
    int Height = 200;

    // Builds the symbol when rebuild is set; then, given a canvas, fills the
    // control's rectangle at the offsets with BackColor and paints every
    // module as a PixelsDot square from Margin plus the offsets, dark ones
    // in BarColor. CurrentX and CurrentY take the right and bottom bounds of
    // the modules; the canvas keeps the brush BackColor and a red pen.
    void paintBarcode(platform::canvas::TCanvas* canvas = nullptr);
    // Paints the symbol with its margin on all four sides, stretched over
    // the control's rectangle from the canvas origin.
    void paintBarcodeAutoSize(platform::canvas::TCanvas& canvas);
    // The control's own painting: stretched with AutoFit, else at its own
    // size through a bitmap of the control's size.
    void Paint(platform::canvas::TCanvas& canvas);
    // Prints on a printer's canvas with the printable's left and top in
    // printer pixels and the band's offsets: the symbol is built afresh and
    // painted there; the offsets are 0 again afterwards.
    void Print(platform::canvas::TCanvas& printerCanvas, int left, int top, int ofsX, int ofsY);

    // Rows and columns of the last symbol (these names are the published ones).
    int MatrixWidth() const { return matrixWidth_; }
    int MatrixHeght() const { return matrixHeght_; }
    int CurrentX() const { return currentX_; }
    int CurrentY() const { return currentY_; }
    TFormat CalculatedFormat() const { return calculatedFormat_; }

    // The last symbol, row 0 at the top; empty before the first symbol.
    const TModuleMatrix& Matrix() const { return matrix_; }
    // Its data codewords, padded to the format's capacity.
    const std::vector<int>& DataCodewords() const { return dataCodewords_; }

private:
    void Build();
    TEcc200Look Look() const;

    int matrixWidth_ = 0;
    int matrixHeght_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
    TFormat calculatedFormat_ = TFormat::AUTO;
    TModuleMatrix matrix_;
    std::vector<int> dataCodewords_;
};

} // namespace fbarcode
