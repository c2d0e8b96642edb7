#pragma once
// The module placement of DataMatrix ECC200: which bit of which codeword goes
// to each module of the mapping area (the nominal eight-module shape, the four
// corner shapes, the wrap-around rules and the fixed lower-right corner).
#include <vector>

namespace fbarcode {

// One entry per mapping module, row by row from the top-left: codeword number
// (from 1) × 8 + bit number (7 the most significant bit, 0 the least); 1 for a
// fixed dark module; 0 for a fixed light one.
std::vector<int> PlaceEccModules(int mappingRows, int mappingColumns);

// Whether the module of a placement entry is dark for these codewords.
bool EccModuleIsDark(int entry, const std::vector<int>& codewords);

} // namespace fbarcode
