// Document files keep a barcode's type as its value: a value, once given,
// names its type for good, and new types come after the last.
#include "fbarcode/BarcodeTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace fbarcode;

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
    ASSERT_GE(kBarcodeTypeCount, static_cast<int>(std::size(kStored)))
        << "a barcode type was removed; document files still hold its value";
    for (int type = 0; type < static_cast<int>(std::size(kStored)); ++type)
        EXPECT_EQ(std::string(kBarcodeTypes[type].Name), kStored[type])
            << "barcode type value " << type << " moved: append new types after the last";
}

} // namespace
