#pragma once
// The ECC200 DataMatrix encoder the barcode painter uses for its types 30 to
// 34: tilde escapes, the ASCII, C40, Text, Base 256, raw and automatic
// encodations, a preferred format, and the symbol as a module matrix.
#include "fbarcode/ModuleMatrix.h"
#include "fbarcode/ecc200/Ecc200Encodation.h"
#include "fbarcode/ecc200/Ecc200Formats.h"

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
    std::uint32_t BackColor = 0xFFFFFF;
    std::uint32_t BarColor = 0;

    // Builds the symbol when rebuild is set. The painter draws the module
    // matrix itself; CurrentX and CurrentY give the bounds such a painting
    // covers with PixelsDot, Margin and the offsets.
    void paintBarcode();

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

    int matrixWidth_ = 0;
    int matrixHeght_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
    TFormat calculatedFormat_ = TFormat::AUTO;
    TModuleMatrix matrix_;
    std::vector<int> dataCodewords_;
};

} // namespace fbarcode
