#pragma once
// The painter's enumerations and the table of its 36 symbol types.
#include <cstdint>
#include <string>

namespace fbarcode {

// The class name the painter's messages carry.
inline constexpr const char* kPainterClassName = "TVekBarcode";

// Stored in one byte; a stored value above 35 is refused when a symbol is prepared.
enum TBarcodeType : std::uint8_t {
    bcCode_2_5_interleaved = 0,
    bcCode_2_5_industrial = 1,
    bcCode_2_5_matrix = 2,
    bcCode39 = 3,
    bcCode39Extended = 4,
    bcCode128A = 5,
    bcCode128B = 6,
    bcCode128C = 7,
    bcCode93 = 8,
    bcCode93Extended = 9,
    bcCodeMSI = 10,
    bcCodePostNet = 11,
    bcCodeCodabar = 12,
    bcCodeEAN8 = 13,
    bcCodeEAN13 = 14,
    bcCodeUPC_A = 15,
    bcCodeUPC_E0 = 16,
    bcCodeUPC_E1 = 17,
    bcCodeUPC_Supp2 = 18,
    bcCodeUPC_Supp5 = 19,
    bcCodeEAN128A = 20,
    bcCodeEAN128B = 21,
    bcCodeEAN128C = 22,
    bcMatrixIEC16022NotDef = 23,
    bcMatrixIEC16022Ascii = 24,
    bcMatrixIEC16022C40 = 25,
    bcMatrixIEC16022Text = 26,
    bcMatrixIEC16022X12 = 27,
    bcMatrixIEC16022Edifact = 28,
    bcMatrixIEC16022Binary = 29,
    bcMatrixECC200NotDef = 30,
    bcMatrixECC200Ascii = 31,
    bcMatrixECC200C40 = 32,
    bcMatrixECC200Text = 33,
    bcMatrixECC200Auto = 34,
    bcPDF417Symbol = 35,
};

inline constexpr int kBarcodeTypeCount = 36;

// Which text is drawn with the symbol.
enum TBarcodeOption : std::uint8_t { bcoNone, bcoCode, bcoTyp, bcoBoth };

// Where the data text is drawn.
enum TShowTextPosition : std::uint8_t {
    stpTopLeft,
    stpTopRight,
    stpTopCenter,
    stpBottomLeft,
    stpBottomRight,
    stpBottomCenter
};

// The routine behind the optional check digits of several linear types.
enum TCheckSumMethod : std::uint8_t { csmNone, csmModulo10 };

// What the painter knows about one type.
struct TBarcodeTypeInfo {
    const char* Name; // drawn for bcoTyp
    bool DigitsOnly;  // text trimmed and limited to "0".."9"
    bool ClampsRatio; // ratio kept within [RatioMin, 3.0]
    double RatioMin;
};

// The entry of a valid type (value 0 to 35).
const TBarcodeTypeInfo& BarcodeTypeInfo(TBarcodeType type);

inline bool IsValidBarcodeType(TBarcodeType type) {
    return static_cast<int>(type) < kBarcodeTypeCount;
}
inline bool IsLinearBarcodeType(TBarcodeType type) {
    return static_cast<int>(type) <= bcCodeEAN128C;
}

} // namespace fbarcode
