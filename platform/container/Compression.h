#pragma once
// The compression stage of the protected container: zlib and bzip2 in
// memory, with the output of decompression bounded by the expected size.
#include "platform/container/CompressionMode.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::container {

// Reports the share of the input done so far, 0 to 1.
using ChunkProgress = std::function<void(double)>;

std::string Compress(std::string_view plain, CompressionMode mode, const ChunkProgress& progress = {});

// Throws core::ReadError unless `packed` expands to exactly `plainSize` bytes.
std::string Decompress(std::string_view packed, CompressionMode mode, std::size_t plainSize,
                       const ChunkProgress& progress = {});

} // namespace platform::container
