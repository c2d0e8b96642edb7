/*
 * Packs and unpacks content in memory with zlib or bzip2, driving both libraries the same way.
 * Input is handed over in chunks of at most kChunk bytes, output is collected through a kChunk
 * buffer, and progress is reported after each library call. Compress and Decompress pick the
 * library, and its level or block size, from the mode, while Store just copies the bytes.
 * Decompression never keeps more than the expected size. It fails with a read error unless the
 * stream ends exactly at the end of the input with exactly that many bytes.
 */
#include "platform/container/Compression.h"

#include "core/Exception.h"

#include <algorithm>
#include <bzlib.h>
#include <climits>
#include <zlib.h>

namespace platform::container {
namespace {

constexpr std::size_t kChunk = 256 * 1024;

void Report(const ChunkProgress& progress, std::size_t done, std::size_t total) {
    // An empty input counts as fully done, which avoids dividing 0 by 0.
    if (progress)
        progress(total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
}

// Every mode not matched, ZlibNormal among them, gets level 5.
int ZlibLevel(CompressionMode mode) {
    switch (mode) {
    case CompressionMode::ZlibFastest:
        return 1;
    case CompressionMode::ZlibMax:
        return 9;
    default:
        return 5;
    }
}

// The result is bzip2's block size in hundreds of kilobytes. Unmatched modes, Bzip2Normal among
// them, get 5.
int Bzip2Blocks(CompressionMode mode) {
    switch (mode) {
    case CompressionMode::Bzip2Fastest:
        return 1;
    case CompressionMode::Bzip2Max:
        return 9;
    default:
        return 5;
    }
}

bool IsZlib(CompressionMode mode) {
    return mode == CompressionMode::ZlibFastest || mode == CompressionMode::ZlibNormal ||
           mode == CompressionMode::ZlibMax;
}

[[noreturn]] void Damaged() {
    throw core::ReadError("protected container damaged: the content does not unpack");
}

// Both libraries take at most UINT_MAX bytes per call; feed them in chunks.
unsigned ChunkOf(std::size_t remaining) {
    return static_cast<unsigned>(std::min(remaining, kChunk));
}

std::string ZlibCompress(std::string_view plain, int level, const ChunkProgress& progress) {
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK)
        throw core::Exception("zlib cannot start compressing");
    std::string out;
    std::size_t fed = 0;
    int rc = Z_OK;
    std::string buffer(kChunk, '\0');
    do {
        // A new chunk is handed over only once the previous one has been fully consumed.
        if (z.avail_in == 0 && fed < plain.size()) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data() + fed));
            z.avail_in = ChunkOf(plain.size() - fed);
            fed += z.avail_in;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<unsigned>(buffer.size());
        // Z_FINISH is asked for only after all input has been handed over and consumed, and until
        // then Z_NO_FLUSH lets deflate buffer. Z_BUF_ERROR only means no progress was possible in
        // that call, so the loop goes on. Z_STREAM_END alone counts as success.
        rc = deflate(&z, fed == plain.size() && z.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - z.avail_out);
        // fed minus the bytes still unconsumed is the number of input bytes deflate has taken.
        Report(progress, fed - z.avail_in, plain.size());
    } while (rc == Z_OK || rc == Z_BUF_ERROR);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw core::Exception("zlib cannot compress the content");
    return out;
}

std::string ZlibDecompress(std::string_view packed, std::size_t plainSize, const ChunkProgress& progress) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw core::Exception("zlib cannot start unpacking");
    std::string out;
    std::size_t fed = 0;
    int rc = Z_OK;
    std::string buffer(kChunk, '\0');
    // The loop goes on only while inflate returns Z_OK. Z_STREAM_END, Z_BUF_ERROR or an error ends
    // it, after that call's output has been kept.
    while (rc == Z_OK) {
        if (z.avail_in == 0 && fed < packed.size()) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + fed));
            z.avail_in = ChunkOf(packed.size() - fed);
            fed += z.avail_in;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<unsigned>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - z.avail_out;
        // Output past plainSize is never appended. The loop stops here, and the size check below
        // then fails.
        if (out.size() + produced > plainSize)
            break;
        out.append(buffer.data(), produced);
        Report(progress, out.size(), plainSize);
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed == packed.size())
            break; // the input ended before the stream did
    }
    // Success needs the end of the stream with all input consumed, so bytes trailing the stream
    // count as damage. A short output fails the same way: plainSize 10 with 8 bytes produced is
    // reported damaged.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && fed == packed.size();
    inflateEnd(&z);
    if (!whole || out.size() != plainSize)
        Damaged();
    return out;
}

std::string Bzip2Compress(std::string_view plain, int blocks, const ChunkProgress& progress) {
    bz_stream b{};
    if (BZ2_bzCompressInit(&b, blocks, 0, 0) != BZ_OK)
        throw core::Exception("bzip2 cannot start compressing");
    std::string out;
    std::size_t fed = 0;
    int rc = BZ_RUN_OK;
    std::string buffer(kChunk, '\0');
    for (;;) {
        if (b.avail_in == 0 && fed < plain.size()) {
            b.next_in = const_cast<char*>(plain.data() + fed);
            b.avail_in = ChunkOf(plain.size() - fed);
            fed += b.avail_in;
        }
        b.next_out = buffer.data();
        b.avail_out = static_cast<unsigned>(buffer.size());
        const bool last = fed == plain.size() && b.avail_in == 0;
        // BZ_RUN returns BZ_RUN_OK, and BZ_FINISH returns BZ_FINISH_OK until BZ_STREAM_END.
        // Negative codes are errors, so the stream end and errors are the only ways out of the
        // loop.
        rc = BZ2_bzCompress(&b, last ? BZ_FINISH : BZ_RUN);
        out.append(buffer.data(), buffer.size() - b.avail_out);
        Report(progress, fed - b.avail_in, plain.size());
        if (rc == BZ_STREAM_END || rc < 0)
            break;
    }
    BZ2_bzCompressEnd(&b);
    if (rc != BZ_STREAM_END)
        throw core::Exception("bzip2 cannot compress the content");
    return out;
}

std::string Bzip2Decompress(std::string_view packed, std::size_t plainSize, const ChunkProgress& progress) {
    bz_stream b{};
    if (BZ2_bzDecompressInit(&b, 0, 0) != BZ_OK)
        throw core::Exception("bzip2 cannot start unpacking");
    std::string out;
    std::size_t fed = 0;
    int rc = BZ_OK;
    std::string buffer(kChunk, '\0');
    while (rc == BZ_OK) {
        if (b.avail_in == 0 && fed < packed.size()) {
            b.next_in = const_cast<char*>(packed.data() + fed);
            b.avail_in = ChunkOf(packed.size() - fed);
            fed += b.avail_in;
        }
        b.next_out = buffer.data();
        b.avail_out = static_cast<unsigned>(buffer.size());
        rc = BZ2_bzDecompress(&b);
        const std::size_t produced = buffer.size() - b.avail_out;
        if (out.size() + produced > plainSize)
            break;
        out.append(buffer.data(), produced);
        Report(progress, out.size(), plainSize);
        // With no input left, BZ2_bzDecompress can keep returning BZ_OK without producing
        // anything. This stop keeps the loop from spinning, and the check below then reports the
        // damage.
        if (rc == BZ_OK && b.avail_in == 0 && fed == packed.size() && produced == 0)
            break; // the input ended before the stream did
    }
    const bool whole = rc == BZ_STREAM_END && b.avail_in == 0 && fed == packed.size();
    BZ2_bzDecompressEnd(&b);
    if (!whole || out.size() != plainSize)
        Damaged();
    return out;
}

} // namespace

bool IsKnownMode(std::uint8_t mode) {
    // Modes are numbered from 0 through Bzip2Max with no gaps, so one comparison covers all of
    // them.
    return mode <= static_cast<std::uint8_t>(CompressionMode::Bzip2Max);
}

std::string Compress(std::string_view plain, CompressionMode mode, const ChunkProgress& progress) {
    if (mode == CompressionMode::Store) {
        // Store reports completion at once: 1 of 1 gives 1.0.
        Report(progress, 1, 1);
        return std::string(plain);
    }
    if (IsZlib(mode))
        return ZlibCompress(plain, ZlibLevel(mode), progress);
    return Bzip2Compress(plain, Bzip2Blocks(mode), progress);
}

std::string Decompress(std::string_view packed, CompressionMode mode, std::size_t plainSize,
                       const ChunkProgress& progress) {
    if (mode == CompressionMode::Store) {
        // Stored content must already be exactly plainSize bytes long.
        if (packed.size() != plainSize)
            Damaged();
        Report(progress, 1, 1);
        return std::string(packed);
    }
    if (IsZlib(mode))
        return ZlibDecompress(packed, plainSize, progress);
    return Bzip2Decompress(packed, plainSize, progress);
}

} // namespace platform::container
