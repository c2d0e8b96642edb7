/*
 * Reads an icon file by scanning its directory for the entry of largest area and decoding only
 * that entry. A PNG entry is decoded by cairo and drawn onto the bitmap; any other entry is read
 * as a DIB, and its 1-bit AND mask then turns masked pixels white. The icon keeps the whole file's
 * bytes as well as the chosen entry's pixels. Sizes are checked with AbsurdSize before pixel
 * memory is claimed.
 */
#include "platform/picture/Icon.h"

#include "core/ByteReader.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/Limits.h"

#include <cairo.h>

namespace platform::picture {

namespace {

const char* const invalidIcon = "Icon image is not valid";

struct PngSource {
    std::string_view Data;
    std::size_t Position = 0;
};

// Hands cairo exactly the bytes asked for or fails, so a PNG cut short ends in a read error rather
// than a short read.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    if (length > source->Data.size() - source->Position)
        return CAIRO_STATUS_READ_ERROR;
    std::copy_n(source->Data.data() + source->Position, length, data);
    source->Position += length;
    return CAIRO_STATUS_SUCCESS;
}

// A PNG entry composed over white.
void ReadPngEntry(std::string_view png, canvas::TBitmap& bitmap) {
    // The header states the size before cairo allocates anything.
    core::ByteReader header(png, invalidIcon);
    // The IHDR width and height start at byte 16, after the 8-byte signature, the chunk length and
    // the chunk type; be reverses their byte order, as PNG stores them big-endian.
    header.Skip(16);
    const std::uint32_t w = header.U32(), h = header.U32();
    const auto be = [](std::uint32_t v) {
        return ((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | (v >> 24);
    };
    if (AbsurdSize(be(w), be(h)))
        header.Fail();
    PngSource source{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &source);
    // cairo answers a surface even on failure, so it is destroyed before Fail.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        header.Fail();
    }
    bitmap.SetSize(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

std::unique_ptr<TIcon> TIcon::FromData(std::string_view data) {
    core::ByteReader in(data, invalidIcon);
    if (in.U16() != 0 || in.U16() != 1)
        in.Fail();
    const int count = in.U16();
    // Each directory entry is 16 bytes, so a count the remaining data cannot hold is refused
    // before the loop reads any entry.
    if (count == 0 || static_cast<std::size_t>(count) * 16 > in.Remaining())
        in.Fail();
    std::uint32_t bestSize = 0, bestOffset = 0;
    int bestArea = -1;
    for (int i = 0; i < count; ++i) {
        const int w = in.U8(), h = in.U8();
        in.Skip(6);
        const std::uint32_t size = in.U32(), offset = in.U32();
        // A stored 0 means 256, so a 0 by 0 entry counts as 65536; on equal areas the first entry
        // stays chosen.
        const int area = (w ? w : 256) * (h ? h : 256);
        if (area > bestArea) {
            bestArea = area;
            bestSize = size;
            bestOffset = offset;
        }
    }
    in.Seek(bestOffset);
    const std::string_view entry = in.Bytes(bestSize);
    auto icon = std::make_unique<TIcon>();
    icon->data_.assign(data);
    if (entry.size() >= 8 && entry.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
        ReadPngEntry(entry, icon->bitmap_);
        return icon;
    }
    // A DIB twice as high: the colour image, then the 1-bit AND mask.
    core::ByteReader header(entry, invalidIcon);
    header.U32();
    const std::int32_t width = header.I32();
    const std::int32_t doubled = header.I32();
    const int height = doubled / 2;
    if (AbsurdSize(width, height))
        header.Fail();
    auto image = ReadDib(entry, height);
    // The mask follows the colour rows: find it from the end of the entry.
    const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t maskBytes = maskRow * static_cast<std::size_t>(height);
    if (entry.size() >= maskBytes) {
        const std::string_view mask = entry.substr(entry.size() - maskBytes);
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = image->ScanLine(height - 1 - y);
            for (int x = 0; x < width; ++x)
                if (static_cast<std::uint8_t>(mask[y * maskRow + x / 8]) & (0x80 >> (x % 8)))
                    row[x] = 0xFFFFFFFFu;
        }
        image->PixelsChanged();
    }
    icon->bitmap_ = *image;
    return icon;
}

} // namespace platform::picture
