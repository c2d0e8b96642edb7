#pragma once
// How a protected container packs its content before it is encrypted.
#include <cstdint>

namespace platform::container {

enum class CompressionMode : std::uint8_t {
    Store = 0,        // no compression
    ZlibFastest = 1,  // zlib level 1
    ZlibNormal = 2,   // zlib level 5: what templates and documents use
    ZlibMax = 3,      // zlib level 9
    Bzip2Fastest = 4, // bzip2, 100 kB blocks
    Bzip2Normal = 5,  // bzip2, 500 kB blocks
    Bzip2Max = 6,     // bzip2, 900 kB blocks
};

// True for the values above; a stored mode outside them is a damaged file.
bool IsKnownMode(std::uint8_t mode);

} // namespace platform::container
