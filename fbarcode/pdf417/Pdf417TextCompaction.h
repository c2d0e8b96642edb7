#pragma once
// Text compaction of PDF417: the values of a text segment in the Alpha, Lower,
// Mixed and Punctuation sub-modes, paired into codewords.
#include <string_view>
#include <vector>

namespace fbarcode {

// The codewords of a segment that starts in Alpha; bytes no sub-mode holds
// are written with a byte shift (913 and the byte).
std::vector<int> CompactPdf417Text(std::string_view segment);

} // namespace fbarcode
