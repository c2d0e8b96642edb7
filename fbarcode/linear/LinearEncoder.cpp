/*
 * Sends each linear barcode type to its symbology encoder and returns the element string. Text is
 * passed by reference so that encoders which pad or append check digits can write the normalised
 * text back. The Extended types encode a converted copy and leave text unchanged. Two-dimensional
 * types, and any other value, end in an exception.
 */
#include "fbarcode/linear/LinearEncoder.h"

#include "core/Exception.h"
#include "fbarcode/linear/CheckDigits.h"
#include "fbarcode/linear/Codabar.h"
#include "fbarcode/linear/Code128.h"
#include "fbarcode/linear/Code39.h"
#include "fbarcode/linear/Code93.h"
#include "fbarcode/linear/EanUpc.h"
#include "fbarcode/linear/FullAscii.h"
#include "fbarcode/linear/Msi.h"
#include "fbarcode/linear/PostNet.h"
#include "fbarcode/linear/TwoOfFive.h"

namespace fbarcode::linear {

namespace {

// With checksum set, the digit is appended to the caller's text before encoding, so it appears in
// the written-back text; with csmNone, AppendCheckDigit leaves the data as it is. The true flag
// makes EncodeCode128 emit FNC1 right after the start.
std::string EncodeEan128(TCode128Start start, std::string& text, bool checksum, TCheckSumMethod method) {
    if (checksum)
        text = AppendCheckDigit(text, method);
    return EncodeCode128(text, start, true);
}

} // namespace

std::string EncodeLinearSymbol(TBarcodeType type, std::string& text, bool checksum, TCheckSumMethod method) {
    switch (type) {
    // The 2-of-5 types take only the text; checksum and method are not passed.
    case bcCode_2_5_interleaved:
        return EncodeInterleaved2of5(text);
    case bcCode_2_5_industrial:
        return EncodeIndustrial2of5(text);
    case bcCode_2_5_matrix:
        return EncodeMatrix2of5(text);
    case bcCode39:
        // Code 39 uses checksum for its modulo-43 character; method plays no part.
        return EncodeCode39(text, checksum);
    case bcCode39Extended:
        return EncodeCode39(ToCode39FullAscii(text), checksum);
    case bcCode128A:
        return EncodeCode128(text, TCode128Start::SetA, false);
    case bcCode128B:
        return EncodeCode128(text, TCode128Start::SetB, false);
    case bcCode128C:
        return EncodeCode128(text, TCode128Start::SetC, false);
    // Code 93 always carries its C and K check characters, so checksum and method are not passed.
    case bcCode93:
        return EncodeCode93(text);
    case bcCode93Extended:
        return EncodeCode93(ToCode93FullAscii(text));
    // MSI always appends its check digit, whatever checksum says.
    case bcCodeMSI:
        return EncodeMsi(text);
    case bcCodePostNet:
        return EncodePostNet(text);
    case bcCodeCodabar:
        return EncodeCodabar(text);
    case bcCodeEAN8:
        return EncodeEan8(text, checksum, method);
    case bcCodeEAN13:
        return EncodeEan13(text, checksum, method);
    case bcCodeUPC_A:
        return EncodeUpcA(text, checksum, method);
    case bcCodeUPC_E0:
        return EncodeUpcE(text, checksum, method, 0);
    case bcCodeUPC_E1:
        return EncodeUpcE(text, checksum, method, 1);
    case bcCodeUPC_Supp2:
        return EncodeUpcSupplement2(text, checksum);
    case bcCodeUPC_Supp5:
        return EncodeUpcSupplement5(text, checksum);
    case bcCodeEAN128A:
        return EncodeEan128(TCode128Start::SetA, text, checksum, method);
    case bcCodeEAN128B:
        return EncodeEan128(TCode128Start::SetB, text, checksum, method);
    case bcCodeEAN128C:
        return EncodeEan128(TCode128Start::SetC, text, checksum, method);
    // The two-dimensional types have encoders of their own. Every type is
    // named here, with no default, so that the build names a new one.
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
        break;
    }
    // A two-dimensional type, or a stored value that is no type.
    throw core::Exception(std::string(kPainterClassName) + ": wrong BarcodeType");
}

} // namespace fbarcode::linear
