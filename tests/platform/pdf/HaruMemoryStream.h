#pragma once
// The bytes held by a libharu memory stream, block after block.
#include <hpdf.h>
#include <hpdf_streams.h>

#include <string>

namespace harutest {

inline std::string MemoryStreamBytes(HPDF_Stream stream) {
    std::string bytes;
    for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(stream); ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* block = HPDF_MemStream_GetBufPtr(stream, i, &length);
        bytes.append(reinterpret_cast<const char*>(block), length);
    }
    return bytes;
}

} // namespace harutest
