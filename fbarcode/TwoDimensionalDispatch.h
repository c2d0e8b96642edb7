#pragma once
// A two-dimensional type's symbol from the encoder its row in the type table
// names, and the size the painter reports for it.
#include "core/Object.h"
#include "fbarcode/BarcodeTypes.h"
#include "fbarcode/ModuleMatrix.h"

#include <string>

namespace fbarcode {

struct TTwoDimensionalSymbol {
    TBarcodeEncoder Encoder;
    TModuleMatrix Matrix;
    // The reported size: module columns and rows for DataMatrix, twice the
    // module columns and twice the rows for PDF417 (a row as high as a module
    // is wide). Zero for an empty grid.
    int Width = 0;
    int Height = 0;
};

// Encodes data with the type's encoder. A failure inside the encoder, or a
// type that is not two-dimensional, gives an empty symbol, never an
// exception; what the encoder has to say goes to onMessage.
TTwoDimensionalSymbol EncodeTwoDimensional(TBarcodeType type, const std::string& data,
                                           const core::TMessageEvent& onMessage = {});

} // namespace fbarcode
