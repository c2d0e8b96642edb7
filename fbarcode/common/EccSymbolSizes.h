#pragma once
// The attributes of the 30 DataMatrix ECC200 symbol sizes.
#include <span>

namespace fbarcode {

struct TEccSymbolSize {
    int Rows;           // module rows of the whole symbol
    int Columns;        // module columns
    int RegionRows;     // rows of one data region, finder pattern excluded
    int RegionColumns;  // columns of one data region
    int Regions;        // number of data regions
    int DataCodewords;  // data capacity
    int CheckCodewords; // check codewords of the whole symbol
    int Blocks;         // Reed-Solomon blocks
    int DataPerBlock;   // data codewords of the longer blocks
    int ChecksPerBlock; // check codewords of every block

    int MappingRows() const { return Rows - 2 * (Rows / (RegionRows + 2)); }
    int MappingColumns() const { return Columns - 2 * (Columns / (RegionColumns + 2)); }
};

// The 24 squares in increasing size, then the six rectangles.
std::span<const TEccSymbolSize> EccSymbolSizes();

// The size with these rows and columns, or nullptr.
const TEccSymbolSize* FindEccSymbolSize(int rows, int columns);

// The largest data capacity of any size.
constexpr int EccLargestDataCapacity = 1558;

} // namespace fbarcode
