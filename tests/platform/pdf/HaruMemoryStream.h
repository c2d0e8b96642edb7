#pragma once
// The bytes held by a libharu memory stream, block after block.
#include <hpdf.h>
#include <hpdf_streams.h>

#include <cstddef>
#include <string>

namespace harutest {

// The bytes from offset on; whole blocks before it are skipped unread.
inline std::string MemoryStreamBytes(HPDF_Stream stream, std::size_t offset = 0) {
    std::string bytes;
    std::size_t start = 0;
    for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(stream); ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* block = HPDF_MemStream_GetBufPtr(stream, i, &length);
        if (start + length > offset) {
            const std::size_t skip = offset > start ? offset - start : 0;
            bytes.append(reinterpret_cast<const char*>(block) + skip, length - skip);
        }
        start += length;
    }
    return bytes;
}

} // namespace harutest
