#pragma once
// The rows of a PDF417 symbol: start pattern, left row indicator, the row's
// codewords, right row indicator and stop pattern.
#include "fbarcode/ModuleMatrix.h"

#include <vector>

namespace fbarcode {

// codewords: columns × rows of them, laid out row by row.
TModuleMatrix DrawPdf417Rows(const std::vector<int>& codewords, int columns, int rows, int level);

} // namespace fbarcode
