#include "platform/pdf/HaruContentStream.h"

#include <hpdf_list.h>
#include <hpdf_streams.h>

#include <cstring>

namespace platform::pdf {
namespace {

// The memory stream's record where its last block has room for size more
// bytes; null otherwise.
HPDF_MemStreamAttr BlockWithRoom(HPDF_Stream stream, std::size_t size) {
    if (stream == nullptr || stream->type != HPDF_STREAM_MEMORY || stream->write_fn == nullptr)
        return nullptr;
    auto* memory = static_cast<HPDF_MemStreamAttr>(stream->attr);
    if (memory == nullptr || memory->buf == nullptr || memory->buf->count == 0 || memory->w_ptr == nullptr ||
        memory->w_pos > memory->buf_siz || memory->buf_siz - memory->w_pos < size)
        return nullptr;
    return memory;
}

void Advance(HPDF_Stream stream, HPDF_MemStreamAttr memory, std::size_t size) {
    const auto count = static_cast<HPDF_UINT>(size);
    memory->w_ptr += count;
    memory->w_pos += count;
    stream->size += count;
}

} // namespace

bool AppendToContent(HPDF_Stream stream, const char* bytes, std::size_t size) {
    if (HPDF_MemStreamAttr memory = BlockWithRoom(stream, size)) {
        std::memcpy(memory->w_ptr, bytes, size);
        Advance(stream, memory, size);
        return true;
    }
    return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes),
                             static_cast<HPDF_UINT>(size)) == HPDF_OK;
}

ContentRun::ContentRun(HPDF_Stream stream, std::size_t most) : stream_(stream) {
    if (HPDF_MemStreamAttr memory = BlockWithRoom(stream, most)) {
        begin_ = reinterpret_cast<char*>(memory->w_ptr);
        inBlock_ = true;
    } else if (most <= local_.size()) {
        begin_ = local_.data();
    } else {
        large_.resize(most);
        begin_ = large_.data();
    }
}

bool ContentRun::Finish(const char* end) {
    const auto size = static_cast<std::size_t>(end - begin_);
    if (!inBlock_)
        return AppendToContent(stream_, begin_, size);
    Advance(stream_, static_cast<HPDF_MemStreamAttr>(stream_->attr), size);
    return true;
}

} // namespace platform::pdf
