#pragma once
// Which two-dimensional encoder serves a type from 23 to 35, and the size the
// painter reports for its symbol.
#include "core/Object.h"
#include "fbarcode/BarcodeTypes.h"
#include "fbarcode/ModuleMatrix.h"

#include <string>

namespace fbarcode {

enum class TTwoDimensionalFamily { IecDataMatrix, Ecc200DataMatrix, Pdf417 };

struct TTwoDimensionalSymbol {
    TTwoDimensionalFamily Family;
    TModuleMatrix Matrix;
    // The reported size: module columns and rows for DataMatrix, twice the
    // module columns and twice the rows for PDF417 (a row as high as a module
    // is wide). Zero for an empty grid.
    int Width = 0;
    int Height = 0;
};

TTwoDimensionalFamily TwoDimensionalFamily(TBarcodeType type);

// Encodes data with the type's encoder. A failure inside the encoder gives
// an empty symbol, never an exception; what the encoder has to say goes to
// onMessage.
TTwoDimensionalSymbol EncodeTwoDimensional(TBarcodeType type, const std::string& data,
                                           const core::TMessageEvent& onMessage = {});

} // namespace fbarcode
