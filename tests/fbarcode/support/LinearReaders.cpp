/*
 * Maps each barcode type to the zxing-cpp format name and the zbar symbology that read it, plus a
 * name for failure messages. ZxingFormat is the only table; ZbarSymbology works from its names.
 */
#include "fbarcode/support/LinearReaders.h"

#include <zbar.h>

namespace fbarcode::testing {

// Every type is named, with no default: the build names a new one here.
const char* ZxingFormat(TBarcodeType type) {
    switch (type) {
    case bcCode_2_5_interleaved:
        return "ITF";
    case bcCode39:
    case bcCode39Extended:
        return "Code39";
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
        return "Code128";
    case bcCode93:
    case bcCode93Extended:
        return "Code93";
    case bcCodeCodabar:
        return "Codabar";
    case bcCodeEAN8:
        return "EAN-8";
    case bcCodeEAN13:
        return "EAN-13";
    case bcCodeUPC_A:
        return "UPC-A";
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return "UPC-E";
    // Read by none here; the add-ons only beside an EAN-13
    // (painter/AddOnDecodeTest.cpp).
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
    case bcCodeMSI:
    case bcCodePostNet:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        return nullptr;
    // Two-dimensional: read back by the tests of their encoders.
    case bcMatrixIEC16022NotDef:
    case bcMatrixIEC16022Ascii:
    case bcMatrixIEC16022C40:
    case bcMatrixIEC16022Text:
    case bcMatrixIEC16022X12:
    case bcMatrixIEC16022Edifact:
    case bcMatrixIEC16022Binary:
    case bcMatrixECC200NotDef:
    case bcMatrixECC200Ascii:
    case bcMatrixECC200C40:
    case bcMatrixECC200Text:
    case bcMatrixECC200Auto:
    case bcPDF417Symbol:
        return nullptr;
    }
    // Reached only by a number that matches no enumerator.
    return nullptr;
}

// Working from the zxing name keeps the two readers in step: both Code39 types get ZBAR_CODE39,
// and a type with no format falls through to ZBAR_NONE.
int ZbarSymbology(TBarcodeType type) {
    const char* format = ZxingFormat(type);
    const std::string name = format ? format : "";
    if (name == "ITF")
        return zbar::ZBAR_I25;
    if (name == "Code39")
        return zbar::ZBAR_CODE39;
    if (name == "Code93")
        return zbar::ZBAR_CODE93;
    if (name == "Codabar")
        return zbar::ZBAR_CODABAR;
    if (name == "EAN-8")
        return zbar::ZBAR_EAN8;
    if (name == "EAN-13")
        return zbar::ZBAR_EAN13;
    if (name == "UPC-A")
        return zbar::ZBAR_UPCA;
    if (name == "UPC-E")
        return zbar::ZBAR_UPCE;
    if (name == "Code128")
        return zbar::ZBAR_CODE128;
    return zbar::ZBAR_NONE;
}

// IsValidBarcodeType is checked before kBarcodeTypes is indexed, so an out-of-range number prints
// as "-1 (no type)".
std::string TypeName(int type) {
    return std::to_string(type) + " (" + (IsValidBarcodeType(type) ? kBarcodeTypes[type].Name : "no type") +
           ")";
}

} // namespace fbarcode::testing
