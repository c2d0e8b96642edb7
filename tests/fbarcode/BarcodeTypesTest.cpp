// Document files keep a barcode's type as its value: a value, once given,
// names its type for good, and new types come after the last.
#include "fbarcode/BarcodeTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace fbarcode;

// kStored lists each barcode type's name at the value documents store for it. The loop runs to the
// longer of the two lists, so a row missing from either side, as well as a moved or renamed row,
// fails with a message saying what to change.
TEST(BarcodeTypes, NoValueEverMoves) {
    const char* const kStored[] = {
        "2_5_interleaved",
        "2_5_industrial",
        "2_5_matrix",
        "Code39",
        "Code39 Extended",
        "Code128A",
        "Code128B",
        "Code128C",
        "Code93",
        "Code93 Extended",
        "MSI",
        "PostNet",
        "Codebar",
        "EAN8",
        "EAN13",
        "UPC_A",
        "UPC_E0",
        "UPC_E1",
        "UPC Supp2",
        "UPC Supp5",
        "EAN128A",
        "EAN128B",
        "EAN128C",
        "IECNOTDEF",
        "IECASCII",
        "IECC40",
        "IECTEXT",
        "IECX12",
        "IECEDIFACT",
        "IECBINARY",
        "ECCNOTDEF",
        "ECCASCII",
        "ECCC40",
        "ECCTEXT",
        "ECCAUTO",
        "PDF417",
    };
    const int stored = static_cast<int>(std::size(kStored));
    // Values from kBarcodeTypeCount on have lost their row in kBarcodeTypes, and values from
    // stored on are new types not yet in kStored; any other value must keep its name, for example
    // value 3 must stay Code39.
    for (int type = 0; type < std::max(stored, kBarcodeTypeCount); ++type) {
        if (type >= kBarcodeTypeCount)
            ADD_FAILURE() << "barcode type value " << type << " (\"" << kStored[type]
                          << "\") has no row in kBarcodeTypes (fbarcode/BarcodeTypes.h): document files "
                          << "hold it, so it is never removed; a new type's row goes at the end";
        else if (type >= stored)
            ADD_FAILURE() << "barcode type value " << type << " (\"" << kBarcodeTypes[type].Name
                          << "\") is missing from kStored (tests/fbarcode/BarcodeTypesTest.cpp): "
                          << "append it there, as document files will hold it";
        else
            EXPECT_EQ(std::string(kBarcodeTypes[type].Name), kStored[type])
                << "barcode type value " << type << " moved in kBarcodeTypes (fbarcode/BarcodeTypes.h): "
                << "append new types after the last";
    }
}

} // namespace
