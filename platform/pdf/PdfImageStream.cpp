/*
 * Turns cairo image surfaces and JPEG files into the streams of PDF images. EncodableSurface
 * admits the surfaces the rest may read. ImageKeyOf identifies a surface by its size, its coverage
 * and a SHA-256 of its pixels. EncodeSurface splits premultiplied pixels into colour rows and
 * coverage rows, each fed to its own FlateWriter. The digest that ImageKeyOf stores as the
 * surface's MIME data also tells EncodeSurface that no flush is needed. JpegImage only walks the
 * segments to the frame header and keeps the file whole.
 */
#include "platform/pdf/PdfImageStream.h"

#include "core/Exception.h"

#include <cairo.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::pdf {
namespace {

// The digest kept with a surface; cairo drops it when the surface is flushed
// or drawn on.
constexpr const char* kDigestMime = "application/x-impaginex-pixel-digest";

// Only ARGB32 carries coverage; RGB24, the other format EncodableSurface admits, is read as
// opaque.
bool HasAlpha(cairo_surface_t* surface) {
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
}

// Rows are found by stride, which may exceed width * 4, so padding after a row's last pixel is
// never read.
const std::uint32_t* Row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  static_cast<std::ptrdiff_t>(y) *
                                                      cairo_image_surface_get_stride(surface));
}

struct DigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Hashes width * 4 bytes of each row, top row first, leaving padding out: two surfaces with equal
// pixels and strides of 12 and 16 bytes for a 3-pixel row give one digest.
std::array<std::uint8_t, 32> DigestOf(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const bool alpha = HasAlpha(surface);
    std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw core::Exception("The picture's digest cannot be made");
    // The byte of a 24-bit pixel that cairo leaves unused is not the
    // picture's: it goes as 0xFF.
    std::vector<std::uint32_t> masked(alpha ? 0 : static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(surface, y);
        if (!alpha) {
            for (int x = 0; x < width; ++x)
                masked[static_cast<std::size_t>(x)] = row[x] | 0xFF000000u;
            row = masked.data();
        }
        EVP_DigestUpdate(context.get(), row, static_cast<std::size_t>(width) * 4);
    }
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    return digest;
}

// Deflate of rows handed one at a time into a growing string.
class FlateWriter {
public:
    FlateWriter() {
        if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw core::Exception("The picture cannot be compressed");
    }
    ~FlateWriter() { deflateEnd(&stream_); }
    // Copies are refused because two writers would share deflate's internal state and both would
    // end it.
    FlateWriter(const FlateWriter&) = delete;
    FlateWriter& operator=(const FlateWriter&) = delete;

    void Write(const std::uint8_t* bytes, std::size_t size) { Run(bytes, size, Z_NO_FLUSH); }
    // Call once, after the last Write: it drains deflate with Z_FINISH and moves the compressed
    // bytes out.
    std::string Finish() {
        Run(nullptr, 0, Z_FINISH);
        out_.shrink_to_fit();
        return std::move(out_);
    }

private:
    // Each pass compresses into a 16 KiB chunk on the stack and appends what came out. The input
    // is not copied, so bytes must stay valid until Run returns.
    void Run(const std::uint8_t* bytes, std::size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            Bytef chunk[16384];
            stream_.next_out = chunk;
            stream_.avail_out = sizeof chunk;
            const int status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR)
                throw core::Exception("The picture cannot be compressed");
            out_.append(reinterpret_cast<const char*>(chunk), sizeof chunk - stream_.avail_out);
            // Without finishing, the loop stops once all input is taken and a pass left room in
            // the chunk, since a full chunk may mean deflate holds more output. Finishing ends
            // only at Z_STREAM_END.
            if (flush == Z_FINISH ? status == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out != 0)
                return;
        }
    }

    z_stream stream_{};
    std::string out_;
};

} // namespace

// ImageKeyOf and EncodeSurface call the image-surface getters without checking, so surfaces pass
// through here first. Null surfaces, non-image surfaces, other formats and zero-sized surfaces are
// refused.
bool EncodableSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) &&
           cairo_image_surface_get_width(surface) > 0 && cairo_image_surface_get_height(surface) > 0;
}

TImageKey ImageKeyOf(cairo_surface_t* surface) {
    TImageKey key;
    key.Width = cairo_image_surface_get_width(surface);
    key.Height = cairo_image_surface_get_height(surface);
    key.Alpha = HasAlpha(surface);
    const unsigned char* kept = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(surface, kDigestMime, &kept, &length);
    // Data of any other length is not taken as a digest, and the digest is computed again.
    if (kept != nullptr && length == key.Digest.size()) {
        std::memcpy(key.Digest.data(), kept, length);
        return key;
    }
    // Drawing not yet done reaches the pixels first; flushing drops what
    // was kept, so the digest is kept afterwards.
    cairo_surface_flush(surface);
    key.Digest = DigestOf(surface);
    // The copy is malloc'd because cairo is given std::free to release it along with the surface.
    // If allocation fails the key is still right; it is only not kept.
    auto* copy = static_cast<unsigned char*>(std::malloc(key.Digest.size()));
    if (copy == nullptr)
        return key;
    std::memcpy(copy, key.Digest.data(), key.Digest.size());
    if (cairo_surface_set_mime_data(surface, kDigestMime, copy, key.Digest.size(), std::free, copy) !=
        CAIRO_STATUS_SUCCESS)
        std::free(copy);
    return key;
}

std::shared_ptr<const TEncodedImage> EncodeSurface(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const bool alpha = HasAlpha(surface);
    // A surface whose digest is kept has nothing pending; flushing it would
    // drop the digest.
    const unsigned char* kept = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(surface, kDigestMime, &kept, &length);
    if (kept == nullptr)
        cairo_surface_flush(surface);
    FlateWriter colour;
    std::unique_ptr<FlateWriter> coverage = alpha ? std::make_unique<FlateWriter>() : nullptr;
    const auto count = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rgb(count * 3);
    std::vector<std::uint8_t> grey(alpha ? count : 0);
    // Turns true at the first pixel whose coverage is below 0xFF. If no pixel is, the compressed
    // coverage is dropped and the image gets no soft mask.
    bool translucent = false;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(surface, y);
        for (std::size_t x = 0; x < count; ++x) {
            const std::uint32_t p = row[x];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (alpha) {
                const unsigned a = p >> 24;
                grey[x] = static_cast<std::uint8_t>(a);
                if (a != 0xFF) {
                    translucent = true;
                    if (a != 0)
                        r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
                }
            }
            // Clamps channels that come out above 255, as a stored red of 200 at coverage 100
            // would (510).
            rgb[x * 3] = static_cast<std::uint8_t>(std::min(r, 255u));
            rgb[x * 3 + 1] = static_cast<std::uint8_t>(std::min(g, 255u));
            rgb[x * 3 + 2] = static_cast<std::uint8_t>(std::min(b, 255u));
        }
        colour.Write(rgb.data(), rgb.size());
        if (coverage)
            coverage->Write(grey.data(), grey.size());
    }
    auto image = std::make_shared<TEncodedImage>();
    image->Width = width;
    image->Height = height;
    image->Stream = colour.Finish();
    if (translucent) {
        auto mask = std::make_shared<TEncodedImage>();
        mask->Width = width;
        mask->Height = height;
        mask->Components = 1;
        // coverage is non-null here, since translucent is only ever set on a surface with
        // coverage.
        mask->Stream = coverage->Finish();
        image->SoftMask = std::move(mask);
    }
    return image;
}

std::shared_ptr<const TEncodedImage> JpegImage(std::string_view jpeg) {
    const auto byte = [&jpeg](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(jpeg[at]));
    };
    const auto word = [&byte](std::size_t at) { return byte(at) << 8 | byte(at + 1); };
    // The file must open with the start-of-image marker; data shorter than that is refused before
    // any read past its end.
    if (jpeg.size() < 2 || word(0) != 0xFFD8)
        return nullptr;
    // The segments up to the frame header: each a marker, which any number
    // of 0xFF fill bytes may precede, and its length; restart and TEM
    // markers stand alone.
    std::size_t at = 2;
    unsigned marker = 0;
    for (;;) {
        if (at >= jpeg.size() || byte(at) != 0xFF)
            return nullptr;
        while (at < jpeg.size() && byte(at) == 0xFF)
            ++at;
        if (at >= jpeg.size())
            return nullptr;
        marker = byte(at++);
        // These markers have no length field, so the loop moves straight to the next marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (at + 2 > jpeg.size())
            return nullptr;
        const unsigned length = word(at);
        // A length below 2 would stop at from advancing. A stuffed 0x00, a second start, an end,
        // or a scan before any frame header means no frame can be found.
        if (length < 2 || marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return nullptr;
        // Start-of-frame markers C0 to CF, minus C4, C8 and CC, which share that range but are not
        // frame headers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            at += 2;
            break;
        }
        // The length counts its own two bytes: a length of 16 read at offset 4 puts the next
        // marker at offset 20.
        at += length;
    }
    // PDF readers take the Huffman-coded frames of 8-bit samples: baseline,
    // extended and progressive. Arithmetic-coded, lossless and hierarchical
    // frames are decoded here instead.
    if (marker != 0xC0 && marker != 0xC1 && marker != 0xC2)
        return nullptr;
    // Six bytes follow: precision, height, width and component count.
    if (at + 6 > jpeg.size())
        return nullptr;
    auto image = std::make_shared<TEncodedImage>();
    image->Bits = static_cast<int>(byte(at));
    image->Height = static_cast<int>(word(at + 1));
    image->Width = static_cast<int>(word(at + 3));
    image->Components = static_cast<int>(byte(at + 5));
    if (image->Bits != 8 || image->Width == 0 || image->Height == 0 ||
        (image->Components != 1 && image->Components != 3 && image->Components != 4))
        return nullptr;
    image->Jpeg = true;
    // The whole file, markers and all, becomes the stream.
    image->Stream.assign(jpeg);
    return image;
}

} // namespace platform::pdf
