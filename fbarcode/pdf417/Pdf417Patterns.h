#pragma once
// The module patterns of PDF417: the codewords of the three clusters used on
// rows 0, 1 and 2 (mod 3), and the start and stop patterns.
#include <cstdint>

namespace fbarcode {

constexpr int Pdf417CodewordModules = 17;
constexpr std::uint32_t Pdf417StartPattern = 0b11111111010101000; // 17 modules
constexpr int Pdf417StartModules = 17;
constexpr std::uint32_t Pdf417StopPattern = 0b111111101000101001; // 18 modules
constexpr int Pdf417StopModules = 18;

// cluster: 0, 1 or 2 for the clusters 0, 3 and 6; codeword: 0 to 928.
std::uint32_t Pdf417Pattern(int cluster, int codeword);

} // namespace fbarcode
