#pragma once
// The data codewords of a PDF417 symbol: the text's segments in text, numeric
// and byte compaction.
#include <optional>
#include <string>
#include <vector>

namespace fbarcode {

// The most data codewords a symbol takes, the length descriptor included.
constexpr int Pdf417MaxDataCodewords = 926;

// The codewords from position 1 on, position 0 being left for the length
// descriptor; nothing when they would exceed Pdf417MaxDataCodewords.
std::optional<std::vector<int>> CompactPdf417(const std::string& text);

// Numeric compaction of a run of digits, without its latch.
std::vector<int> CompactPdf417Digits(std::string_view digits);

} // namespace fbarcode
