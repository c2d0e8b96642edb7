#pragma once
// The two-dimensional encoders the painter dispatches to. Each returns the
// symbol as a module grid without quiet zone (row 0 at the top); an empty
// grid means there is nothing to draw.
#include "core/Object.h"
#include "fbarcode/ModuleMatrix.h"

#include <string>

namespace fbarcode {

// DataMatrix after IEC 16022 (types 23 to 29). encodation 0 lets the encoder
// choose; 1 to 6 force ASCII, C40, Text, X12, EDIFACT or Base 256 for every
// character. The encoder chooses the symbol size. Data that fits no symbol
// gives an empty grid and the encoder's two messages to onMessage.
TModuleMatrix EncodeIecDataMatrix(const std::string& data, int encodation,
                                  const core::TMessageEvent& onMessage = {});

// DataMatrix ECC200 (types 30 to 34) with tilde escapes processed, the
// encoder's own default encodation and the smallest square symbol.
TModuleMatrix EncodeEcc200DataMatrix(const std::string& data);

// PDF417 (type 35): one grid column per module, one grid row per symbol row.
TModuleMatrix EncodePdf417(const std::string& data);

} // namespace fbarcode
