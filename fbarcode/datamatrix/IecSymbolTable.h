#pragma once
// The sizes the IEC 16022 encoder tries, in its own order: by data capacity,
// rectangles among the squares, the earlier entry first on equal capacity.
#include "fbarcode/common/EccSymbolSizes.h"

#include <span>

namespace fbarcode {

struct TIecSymbolEntry {
    int Rows;
    int Columns;
    int RegionHeight; // pitch of the data regions, finder pattern included
    int RegionWidth;
    int DataCodewords;
    int DataPerBlock;
    int ChecksPerBlock;
};

std::span<const TIecSymbolEntry> IecSymbolTable();

} // namespace fbarcode
