#pragma once
// The encoder of each linear type (IsLinearBarcodeType): text in, element
// string out.
#include "fbarcode/BarcodeTypes.h"

#include <string>

namespace fbarcode::linear {

// Encodes text as the element string of a linear type. Types that normalise
// their text (padding, check digits) rewrite text; failures are exceptions.
std::string EncodeLinearSymbol(TBarcodeType type, std::string& text, bool checksum, TCheckSumMethod method);

} // namespace fbarcode::linear
