/*
 * Keeps a table of 36 rows, one per barcode type, each giving the type's name and three settings.
 * BarcodeTypeInfo answers a row by indexing the table with the type's value.
 */
#include "fbarcode/BarcodeTypes.h"

namespace fbarcode {

namespace {

// Rows are positional: row 14 serves bcCodeEAN13 because the lookup uses the numeric value, so
// moving a row hands its settings to another type.
constexpr TBarcodeTypeInfo kTypes[kBarcodeTypeCount] = {
    {"2_5_interleaved", true, true, 2.0},
    {"2_5_industrial", true, true, 2.0},
    {"2_5_matrix", true, true, 2.25},
    {"Code39", false, true, 2.0},
    {"Code39 Extended", false, true, 2.0},
    {"Code128A", false, false, 0.0},
    {"Code128B", false, false, 0.0},
    {"Code128C", false, false, 0.0},
    {"Code93", false, false, 0.0},
    {"Code93 Extended", false, false, 0.0},
    {"MSI", true, false, 0.0},
    {"PostNet", true, false, 0.0},
    {"Codebar", false, true, 2.0},
    {"EAN8", true, true, 2.0},
    {"EAN13", true, true, 2.0},
    {"UPC_A", true, true, 2.0},
    {"UPC_E0", true, true, 2.0},
    {"UPC_E1", true, true, 2.0},
    {"UPC Supp2", true, true, 2.0},
    {"UPC Supp5", true, true, 2.0},
    {"EAN128A", false, false, 0.0},
    {"EAN128B", false, false, 0.0},
    {"EAN128C", false, false, 0.0},
    {"IECNOTDEF", false, false, 0.0},
    {"IECASCII", false, false, 0.0},
    {"IECC40", false, false, 0.0},
    {"IECTEXT", false, false, 0.0},
    {"IECX12", false, false, 0.0},
    {"IECEDIFACT", false, false, 0.0},
    {"IECBINARY", false, false, 0.0},
    {"ECCNOTDEF", false, false, 0.0},
    {"ECCASCII", false, false, 0.0},
    {"ECCC40", false, false, 0.0},
    {"ECCTEXT", false, false, 0.0},
    {"ECCAUTO", false, false, 0.0},
    {"PDF417", false, false, 0.0},
};

} // namespace

// The type must be below kBarcodeTypeCount; a larger stored byte would index past the table, which
// is why PrepareElements checks IsValidBarcodeType first.
const TBarcodeTypeInfo& BarcodeTypeInfo(TBarcodeType type) {
    return kTypes[static_cast<int>(type)];
}

} // namespace fbarcode
