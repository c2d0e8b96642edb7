/*
 * Builds the 30 sizes in the encoder's trial order once, on the first call, taking each size's
 * capacity and block layout from the shared ECC size table.
 */
#include "fbarcode/datamatrix/IecSymbolTable.h"

#include <array>

namespace fbarcode {
namespace {

// Rows and columns of the 30 sizes in the order the encoder tries them.
constexpr std::array<std::array<int, 2>, 30> Order{{
    {10, 10}, {12, 12}, {8, 18},    {14, 14},   {8, 32},    {16, 16},   {12, 26}, {18, 18},
    {20, 20}, {12, 36}, {22, 22},   {16, 36},   {24, 24},   {26, 26},   {16, 48}, {32, 32},
    {36, 36}, {40, 40}, {44, 44},   {48, 48},   {52, 52},   {64, 64},   {72, 72}, {80, 80},
    {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
}};

std::array<TIecSymbolEntry, 30> MakeTable() {
    std::array<TIecSymbolEntry, 30> table{};
    for (std::size_t i = 0; i < Order.size(); ++i) {
        // Every size in Order must be known to FindEccSymbolSize, because the result is
        // dereferenced directly.
        const TEccSymbolSize& size = *FindEccSymbolSize(Order[i][0], Order[i][1]);
        // The region pitch adds 2 to the region size: regions of 8 rows give a pitch of 10.
        table[i] = {size.Rows,          size.Columns,      size.RegionRows + 2, size.RegionColumns + 2,
                    size.DataCodewords, size.DataPerBlock, size.ChecksPerBlock};
    }
    return table;
}

} // namespace

std::span<const TIecSymbolEntry> IecSymbolTable() {
    static const std::array<TIecSymbolEntry, 30> table = MakeTable();
    return table;
}

} // namespace fbarcode
