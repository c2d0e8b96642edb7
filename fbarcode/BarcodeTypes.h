#pragma once
// The painter's enumerations and the table of its symbol types: the one
// place that says what a type is. A new type is its value here, its row in
// kBarcodeTypes, its encoder and its tests; everything else derives from the
// row.
#include "core/ValueTable.h"
#include "platform/pdf/PdfDocument.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace fbarcode {

// The class name the painter's messages carry.
inline constexpr const char* kPainterClassName = "TVekBarcode";

// Stored in one byte; a stored value above kLastBarcodeType is refused when a
// symbol is prepared and when a document file is read. Document files keep
// these values, so a new type is only ever appended: no value moves.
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

// The encoder that makes a type's symbol: the linear one, or one of the
// three two-dimensional ones.
enum class TBarcodeEncoder : std::uint8_t { Linear, IecDataMatrix, Ecc200DataMatrix, Pdf417 };

using platform::pdf::LinearBarcodeKind;

// What the system knows about one type.
struct TBarcodeTypeInfo {
    TBarcodeType Type;
    const char* Name; // drawn for bcoTyp
    bool DigitsOnly;  // text trimmed and limited to "0".."9"
    bool ClampsRatio; // ratio kept within [RatioMin, 3.0]
    double RatioMin;
    TBarcodeEncoder Encoder;
    // The encodation the IEC 16022 encoder is held to (0: its own choice).
    int Encodation = 0;
    // The vector barcode a PDF export draws; none: the drawn picture.
    std::optional<LinearBarcodeKind> VectorKind = std::nullopt;
};

namespace detail {
constexpr TBarcodeEncoder L = TBarcodeEncoder::Linear;
constexpr TBarcodeEncoder Iec = TBarcodeEncoder::IecDataMatrix;
constexpr TBarcodeEncoder Ecc = TBarcodeEncoder::Ecc200DataMatrix;
} // namespace detail

// One row per type, in the order of their values.
inline constexpr TBarcodeTypeInfo kBarcodeTypes[] = {
    {bcCode_2_5_interleaved, "2_5_interleaved", true, true, 2.0, detail::L, 0,
     LinearBarcodeKind::Interleaved2Of5},
    {bcCode_2_5_industrial, "2_5_industrial", true, true, 2.0, detail::L},
    {bcCode_2_5_matrix, "2_5_matrix", true, true, 2.25, detail::L},
    {bcCode39, "Code39", false, true, 2.0, detail::L, 0, LinearBarcodeKind::Code39},
    {bcCode39Extended, "Code39 Extended", false, true, 2.0, detail::L},
    {bcCode128A, "Code128A", false, false, 0.0, detail::L, 0, LinearBarcodeKind::Code128},
    {bcCode128B, "Code128B", false, false, 0.0, detail::L},
    {bcCode128C, "Code128C", false, false, 0.0, detail::L},
    {bcCode93, "Code93", false, false, 0.0, detail::L},
    {bcCode93Extended, "Code93 Extended", false, false, 0.0, detail::L},
    {bcCodeMSI, "MSI", true, false, 0.0, detail::L},
    {bcCodePostNet, "PostNet", true, false, 0.0, detail::L, 0, LinearBarcodeKind::Postnet},
    {bcCodeCodabar, "Codebar", false, true, 2.0, detail::L},
    {bcCodeEAN8, "EAN8", true, true, 2.0, detail::L},
    {bcCodeEAN13, "EAN13", true, true, 2.0, detail::L, 0, LinearBarcodeKind::Ean13},
    {bcCodeUPC_A, "UPC_A", true, true, 2.0, detail::L},
    {bcCodeUPC_E0, "UPC_E0", true, true, 2.0, detail::L},
    {bcCodeUPC_E1, "UPC_E1", true, true, 2.0, detail::L},
    {bcCodeUPC_Supp2, "UPC Supp2", true, true, 2.0, detail::L},
    {bcCodeUPC_Supp5, "UPC Supp5", true, true, 2.0, detail::L},
    {bcCodeEAN128A, "EAN128A", false, false, 0.0, detail::L},
    {bcCodeEAN128B, "EAN128B", false, false, 0.0, detail::L},
    {bcCodeEAN128C, "EAN128C", false, false, 0.0, detail::L},
    {bcMatrixIEC16022NotDef, "IECNOTDEF", false, false, 0.0, detail::Iec, 0},
    {bcMatrixIEC16022Ascii, "IECASCII", false, false, 0.0, detail::Iec, 1},
    {bcMatrixIEC16022C40, "IECC40", false, false, 0.0, detail::Iec, 2},
    {bcMatrixIEC16022Text, "IECTEXT", false, false, 0.0, detail::Iec, 3},
    {bcMatrixIEC16022X12, "IECX12", false, false, 0.0, detail::Iec, 4},
    {bcMatrixIEC16022Edifact, "IECEDIFACT", false, false, 0.0, detail::Iec, 5},
    {bcMatrixIEC16022Binary, "IECBINARY", false, false, 0.0, detail::Iec, 6},
    {bcMatrixECC200NotDef, "ECCNOTDEF", false, false, 0.0, detail::Ecc},
    {bcMatrixECC200Ascii, "ECCASCII", false, false, 0.0, detail::Ecc},
    {bcMatrixECC200C40, "ECCC40", false, false, 0.0, detail::Ecc},
    {bcMatrixECC200Text, "ECCTEXT", false, false, 0.0, detail::Ecc},
    {bcMatrixECC200Auto, "ECCAUTO", false, false, 0.0, detail::Ecc},
    {bcPDF417Symbol, "PDF417", false, false, 0.0, TBarcodeEncoder::Pdf417},
};

inline constexpr int kBarcodeTypeCount = static_cast<int>(std::size(kBarcodeTypes));
// The highest type value, in the painter and in document files.
inline constexpr int kLastBarcodeType = kBarcodeTypeCount - 1;

static_assert(core::RowsFollowTheValues(kBarcodeTypes, &TBarcodeTypeInfo::Type),
              "each row of kBarcodeTypes is at the index of its type's value");

// Whether type is one of the values of TBarcodeType; a value appended to the
// enumeration and not here stops the build (-Werror=switch), naming it.
constexpr bool IsBarcodeTypeValue(TBarcodeType type) {
    switch (type) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
    case bcCode39:
    case bcCode39Extended:
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCode93:
    case bcCode93Extended:
    case bcCodeMSI:
    case bcCodePostNet:
    case bcCodeCodabar:
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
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
        return true;
    }
    return false;
}

namespace detail {

// Instantiated with the type that lacks its row, so the build names it.
template <TBarcodeType Type> constexpr bool HasItsRow() {
    static_assert(!IsBarcodeTypeValue(Type), "this TBarcodeType value has no row at the end of kBarcodeTypes "
                                             "(fbarcode/BarcodeTypes.h)");
    return true;
}

} // namespace detail

static_assert(detail::HasItsRow<core::FirstValueWithoutItsRow(kBarcodeTypes, &TBarcodeTypeInfo::Type,
                                                              IsBarcodeTypeValue)>());
static_assert(kBarcodeTypeCount <= 256, "a type is stored in one byte");

constexpr bool IsValidBarcodeType(int type) {
    return type >= 0 && type < kBarcodeTypeCount;
}
// The row of a valid type.
constexpr const TBarcodeTypeInfo& BarcodeTypeInfo(TBarcodeType type) {
    return kBarcodeTypes[static_cast<int>(type)];
}
constexpr bool IsLinearBarcodeType(int type) {
    return IsValidBarcodeType(type) && kBarcodeTypes[type].Encoder == TBarcodeEncoder::Linear;
}
// The DataMatrix and PDF417 types.
constexpr bool IsTwoDimensionalBarcodeType(int type) {
    return IsValidBarcodeType(type) && kBarcodeTypes[type].Encoder != TBarcodeEncoder::Linear;
}

} // namespace fbarcode
