#pragma once
// Which decoder written elsewhere reads each linear type on its own. A type
// that one reads is checked by reading it back (linear/DecodeTest.cpp); one
// that none reads, by element strings worked out by hand
// (linear/EncoderTest.cpp). Both tests ask every linear type of the table.
#include "fbarcode/BarcodeTypes.h"

#include <string>

namespace fbarcode::testing {

// The zxing-cpp format that reads the type ("ITF", "Code128", ...), or
// nullptr when no decoder here reads it alone.
const char* ZxingFormat(TBarcodeType type);

// The zbar symbology (zbar_symbol_type_t) for a type ZxingFormat names.
int ZbarSymbology(TBarcodeType type);

// "7 (Code128C)": a type as a failure message names it.
std::string TypeName(int type);

} // namespace fbarcode::testing
