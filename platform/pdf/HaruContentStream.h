#pragma once
// Bytes added to the end of a libharu page's content stream. The content is
// a libharu memory stream: a list of blocks, the last of them being filled.
// Where that block has room, the bytes go straight into it and the stream's
// write position and size move just as libharu moves them; anything else (a
// full block, no block yet, a stream of another kind) goes through
// HPDF_Stream_Write, which allocates and reports failures as it always does.
#include <hpdf.h>

#include <array>
#include <cstddef>
#include <string>

namespace platform::pdf {

// Adds size bytes; false where libharu reports a failure.
bool AppendToContent(HPDF_Stream stream, const char* bytes, std::size_t size);

// At most `most` bytes written in place: straight into the block being
// filled where it has room for all of them, else into a buffer of the run's
// own, handed to the stream at the end. Nothing reaches the stream before
// Finish, so a run given up leaves the stream as it was.
class ContentRun {
public:
    ContentRun(HPDF_Stream stream, std::size_t most);
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

    char* Begin() const { return begin_; }
    // The bytes from Begin() to end become the end of the stream.
    bool Finish(const char* end);

private:
    HPDF_Stream stream_;
    char* begin_ = nullptr;
    bool inBlock_ = false;
    std::array<char, 256> local_;
    std::string large_;
};

} // namespace platform::pdf
