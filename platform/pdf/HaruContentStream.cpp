/*
 * Appends bytes to a libharu content stream, copying into its last block where there is room and
 * otherwise going through HPDF_Stream_Write; ContentRun gets its scratch space here.
 */
#include "platform/pdf/HaruContentStream.h"

#include <cstring>

namespace platform::pdf {

bool AppendToContent(HPDF_Stream stream, const char* bytes, std::size_t size) {
    if (HPDF_MemStreamAttr block = ContentRun::BlockWithRoom(stream, size)) {
        std::memcpy(block->w_ptr, bytes, size);
        ContentRun::Advance(stream, block, size);
        return true;
    }
    return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes),
                             static_cast<HPDF_UINT>(size)) == HPDF_OK;
}

char* ContentRun::Buffer(std::size_t most) {
    // Runs of up to 256 bytes use the run's own array.
    if (most <= local_.size())
        return local_.data();
    large_ = std::make_unique_for_overwrite<char[]>(most);
    return large_.get();
}

} // namespace platform::pdf
