#pragma once
// Bytes added to the end of a libharu page's content stream. The content is
// a libharu memory stream: a list of blocks, the last of them being filled.
// Where that block has room, the bytes go straight into it and the stream's
// write position and size move just as libharu moves them; anything else (a
// full block, no block yet, a stream of another kind) goes through
// HPDF_Stream_Write, which allocates and reports failures as it always does.
#include <hpdf.h>
#include <hpdf_list.h>
#include <hpdf_streams.h>

#include <array>
#include <cstddef>
#include <memory>

namespace platform::pdf {

// Adds size bytes; false where libharu reports a failure.
bool AppendToContent(HPDF_Stream stream, const char* bytes, std::size_t size);

// At most `most` bytes written in place: straight into the block being
// filled where it has room for all of them, else into a buffer of the run's
// own, handed to the stream at the end. Nothing reaches the stream before
// Finish, so a run given up leaves the stream as it was.
class ContentRun {
public:
    ContentRun(HPDF_Stream stream, std::size_t most) : stream_(stream), block_(BlockWithRoom(stream, most)) {
        begin_ = block_ != nullptr ? reinterpret_cast<char*>(block_->w_ptr) : Buffer(most);
    }
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

    char* Begin() const { return begin_; }
    // The bytes from Begin() to end become the end of the stream.
    bool Finish(const char* end) {
        const auto size = static_cast<std::size_t>(end - begin_);
        if (block_ == nullptr)
            return AppendToContent(stream_, begin_, size);
        Advance(stream_, block_, size);
        return true;
    }

    // The memory stream's record where its last block has room for size
    // more bytes; null otherwise.
    static HPDF_MemStreamAttr BlockWithRoom(HPDF_Stream stream, std::size_t size) {
        if (stream == nullptr || stream->type != HPDF_STREAM_MEMORY || stream->write_fn == nullptr)
            return nullptr;
        auto* memory = static_cast<HPDF_MemStreamAttr>(stream->attr);
        if (memory == nullptr || memory->buf == nullptr || memory->buf->count == 0 ||
            memory->w_ptr == nullptr || memory->w_pos > memory->buf_siz ||
            memory->buf_siz - memory->w_pos < size)
            return nullptr;
        return memory;
    }
    // Moves the stream past size bytes copied into its block, as libharu
    // moves it past what it writes.
    static void Advance(HPDF_Stream stream, HPDF_MemStreamAttr block, std::size_t size) {
        const auto count = static_cast<HPDF_UINT>(size);
        block->w_ptr += count;
        block->w_pos += count;
        stream->size += count;
    }

private:
    char* Buffer(std::size_t most);

    HPDF_Stream stream_;
    HPDF_MemStreamAttr block_;
    char* begin_ = nullptr;
    std::array<char, 256> local_;
    std::unique_ptr<char[]> large_;
};

} // namespace platform::pdf
