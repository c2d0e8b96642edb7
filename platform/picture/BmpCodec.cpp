/*
 * Reads BMP files and bare DIBs into canvas bitmaps, and writes bitmaps back as BMP files. A read
 * goes from ReadFileHeader (files only) through ReadHeader, which checks sizes and formats and
 * loads the palette or bit masks, to ReadPlain or ReadRle for the pixels. CheckBmp takes the same
 * path with no bitmap, so it only checks the data and returns the size. WriteBmp writes 1-bit
 * files for 1-bit bitmaps and 24-bit files for all others.
 */
#include "platform/picture/BmpCodec.h"

#include "core/ByteReader.h"
#include "platform/picture/Limits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform::picture {

namespace {

const char* const invalidBitmap = "Bitmap image is not valid";

// After ReadHeader, Height is positive and the row direction is in TopDown. For 8 bits or fewer,
// Palette holds exactly 256 entries, so any index read from pixel data is in range.
struct DibHeader {
    std::uint32_t HeaderSize = 0;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
    std::array<std::uint32_t, 4> Masks{}; // red, green, blue, alpha
    std::vector<std::uint32_t> Palette;   // 0x00RRGGBB
};

enum : std::uint32_t { biRGB = 0, biRLE8 = 1, biRLE4 = 2, biBitfields = 3, biAlphaBitfields = 6 };

// A nonzero heightOverride replaces the stored height, sign included, so a negative value reads
// the rows top down.
DibHeader ReadHeader(core::ByteReader& in, int heightOverride) {
    DibHeader h;
    const std::size_t start = in.Position();
    h.HeaderSize = in.U32();
    // The 12-byte header has a 16-bit width and height and 3-byte palette entries; 40 bytes or
    // more means the longer layout.
    if (h.HeaderSize == 12) {
        h.Width = in.U16();
        h.Height = in.I16();
        in.U16();
        h.BitCount = in.U16();
    } else if (h.HeaderSize >= 40 && h.HeaderSize <= 1024) {
        h.Width = in.I32();
        h.Height = in.I32();
        in.U16();
        h.BitCount = in.U16();
        h.Compression = in.U32();
        // Skipped: image size and the two resolutions.
        in.Skip(12);
        h.ColorsUsed = in.U32();
        in.U32();
        // Headers of 52 bytes and more hold the colour masks, and those of 56 and more hold the
        // alpha mask as well.
        if (h.HeaderSize >= 52) {
            h.Masks[0] = in.U32();
            h.Masks[1] = in.U32();
            h.Masks[2] = in.U32();
            if (h.HeaderSize >= 56)
                h.Masks[3] = in.U32();
        }
        // Seeks past any header fields not read, so longer headers are read the same way.
        in.Seek(start + h.HeaderSize);
        // A 40-byte header keeps its masks right after it instead.
        if ((h.Compression == biBitfields || h.Compression == biAlphaBitfields) && h.HeaderSize == 40) {
            h.Masks[0] = in.U32();
            h.Masks[1] = in.U32();
            h.Masks[2] = in.U32();
            if (h.Compression == biAlphaBitfields)
                h.Masks[3] = in.U32();
        }
    } else {
        in.Fail();
    }
    if (heightOverride != 0)
        h.Height = heightOverride;
    h.TopDown = h.Height < 0;
    const long long height = std::llabs(static_cast<long long>(h.Height));
    if (AbsurdSize(h.Width, height))
        in.Fail();
    h.Height = static_cast<int>(height);
    switch (h.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        in.Fail();
    }
    const bool rle = h.Compression == biRLE8 || h.Compression == biRLE4;
    // RLE needs its own bit count and bottom-up rows.
    if ((h.Compression == biRLE8 && h.BitCount != 8) || (h.Compression == biRLE4 && h.BitCount != 4) ||
        (rle && h.TopDown))
        in.Fail();
    if (h.Compression != biRGB && !rle && h.Compression != biBitfields && h.Compression != biAlphaBitfields)
        in.Fail();
    if (h.BitCount <= 8) {
        // A ColorsUsed of 0 means the full palette: 16 entries for 4 bits, 256 for 8.
        std::uint32_t count = h.ColorsUsed ? h.ColorsUsed : (1u << h.BitCount);
        if (count > 256)
            in.Fail();
        const std::size_t entry = h.HeaderSize == 12 ? 3 : 4;
        // Checked before the loop, so a large count on a short file fails without reading entry by
        // entry; 16 four-byte entries need 64 bytes.
        if (count * entry > in.Remaining())
            in.Fail();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t b = in.U8(), g = in.U8(), r = in.U8();
            if (entry == 4)
                in.U8();
            h.Palette.push_back((r << 16) | (g << 8) | b);
        }
        h.Palette.resize(256, 0);
    } else if (h.Compression == biRGB) {
        if (h.BitCount == 16)
            h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
        else
            h.Masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }
    return h;
}

// One channel of a bit-field pixel scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    std::uint32_t v = (pixel & mask) >> shift;
    // Masks of 8 bits or more drop their low bits. Narrower masks are scaled with rounding: a
    // 5-bit value of 16 becomes (16 * 255 + 15) / 31 = 132, and 31 becomes 255.
    if (bits >= 8)
        return v >> (bits - 8);
    const std::uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

// Without a bitmap, only checks that the rows are there.
void ReadPlain(core::ByteReader& in, const DibHeader& h, canvas::TBitmap* bitmap) {
    // Rows are padded to 4 bytes: 3 pixels at 24 bits take 9 bytes, stored in 12.
    const std::size_t rowBytes = ((static_cast<std::size_t>(h.Width) * h.BitCount + 31) / 32) * 4;
    // All rows are checked before any is read, so a short file fails before a pixel is written.
    if (rowBytes * static_cast<std::size_t>(h.Height) > in.Remaining())
        in.Fail();
    if (bitmap == nullptr)
        return;
    for (int row = 0; row < h.Height; ++row) {
        const std::string_view bytes = in.Bytes(rowBytes);
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        // Rows are stored bottom up unless the header's height was negative.
        std::uint32_t* out = bitmap->ScanLine(h.TopDown ? row : h.Height - 1 - row);
        for (int x = 0; x < h.Width; ++x) {
            std::uint32_t rgb = 0;
            switch (h.BitCount) {
            case 1:
                // Packed pixels come most significant bits first; of two 4-bit pixels, the
                // leftmost is the high nibble.
                rgb = h.Palette[(p[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                rgb = h.Palette[(p[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                break;
            case 8:
                rgb = h.Palette[p[x]];
                break;
            case 16: {
                const std::uint32_t v = p[2 * x] | (p[2 * x + 1] << 8);
                rgb = (Channel(v, h.Masks[0]) << 16) | (Channel(v, h.Masks[1]) << 8) | Channel(v, h.Masks[2]);
                break;
            }
            case 24:
                rgb = (p[3 * x + 2] << 16) | (p[3 * x + 1] << 8) | p[3 * x];
                break;
            case 32: {
                const std::uint32_t v = p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16) |
                                        (static_cast<std::uint32_t>(p[4 * x + 3]) << 24);
                rgb = (Channel(v, h.Masks[0]) << 16) | (Channel(v, h.Masks[1]) << 8) | Channel(v, h.Masks[2]);
                break;
            }
            }
            // Every pixel is written fully covered.
            out[x] = 0xFF000000u | rgb;
        }
    }
}

// Run-length encoded pixels. Pixels of a run past the row's end are dropped
// and a delta past the last row ends the picture, so the work is bounded by
// the picture's rows and the bytes of the file. Without a bitmap, only walks
// the runs, so that damage shows.
void ReadRle(core::ByteReader& in, const DibHeader& h, canvas::TBitmap* bitmap) {
    const bool four = h.Compression == biRLE4;
    int x = 0, y = 0; // y counts rows from the bottom
    std::uint32_t* row = bitmap ? bitmap->ScanLine(h.Height - 1) : nullptr;
    auto put = [&](std::uint8_t index) {
        if (row != nullptr && x < h.Width)
            row[x] = 0xFF000000u | h.Palette[index];
        ++x;
    };
    auto nextRows = [&](int rows) {
        y += rows;
        if (bitmap != nullptr && y < h.Height)
            row = bitmap->ScanLine(h.Height - 1 - y);
    };
    // Codes come in byte pairs. A count above 0 repeats value; 0 then 0 ends the row; 0 then 1
    // ends the picture; 0 then 2 moves by the next two bytes; 0 then n gives n literal pixels.
    while (in.Remaining() >= 2 && y < h.Height) {
        const std::uint8_t count = in.U8();
        const std::uint8_t value = in.U8();
        if (count > 0) {
            for (int i = 0; i < count && x < h.Width; ++i)
                put(four ? ((i % 2) ? value & 0xF : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            nextRows(1);
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A delta moves right without resetting x, then up by its second byte.
            x += in.U8();
            nextRows(in.U8());
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            const std::string_view run = in.Bytes(bytes);
            for (int i = 0; i < value && x < h.Width; ++i) {
                const auto b = static_cast<std::uint8_t>(run[four ? i / 2 : i]);
                put(four ? ((i % 2) ? b & 0xF : b >> 4) : b);
            }
            // Literal runs are padded to 2 bytes: 3 RLE8 pixels take 3 bytes plus 1 pad, and 5
            // RLE4 pixels take 3 bytes plus 1 pad.
            if (bytes % 2)
                in.Skip(1);
        }
    }
}

// A 1-bit palette of just black and white, in either order.
bool BlackAndWhite(const DibHeader& h) {
    return h.BitCount == 1 && ((h.Palette[0] == 0 && h.Palette[1] == 0xFFFFFF) ||
                               (h.Palette[0] == 0xFFFFFF && h.Palette[1] == 0));
}

DibHeader ReadDibHeader(core::ByteReader& in, std::size_t pixelOffset, int heightOverride) {
    const DibHeader h = ReadHeader(in, heightOverride);
    // An offset of 0 leaves the reader right after the palette.
    if (pixelOffset != 0)
        in.Seek(pixelOffset);
    return h;
}

std::unique_ptr<canvas::TBitmap> ReadDibAt(core::ByteReader& in, std::size_t pixelOffset,
                                           int heightOverride) {
    const DibHeader h = ReadDibHeader(in, pixelOffset, heightOverride);
    auto bitmap = std::make_unique<canvas::TBitmap>(h.Width, h.Height);
    if (h.Compression == biRLE8 || h.Compression == biRLE4) {
        // Pixels a run leaves out are the first palette colour.
        for (int y = 0; y < h.Height; ++y)
            std::fill_n(bitmap->ScanLine(y), h.Width, 0xFF000000u | h.Palette[0]);
        ReadRle(in, h, bitmap.get());
    } else {
        ReadPlain(in, h, bitmap.get());
    }
    // Called once, after all rows were written through ScanLine.
    bitmap->PixelsChanged();
    // Black-and-white files keep the 1-bit format, which WriteBmp writes back as 1-bit.
    if (BlackAndWhite(h))
        bitmap->SetPixelFormat(canvas::TPixelFormat::pf1bit);
    return bitmap;
}

// The reader at the bitmap header of a whole BMP file, and the offset of
// its pixels (0 for right after the header and palette).
std::uint32_t ReadFileHeader(core::ByteReader& in, std::string_view file) {
    if (in.U16() != 0x4D42)
        in.Fail();
    // Skips the file size and the two reserved fields.
    in.Skip(8);
    const std::uint32_t offset = in.U32();
    // 26 is a 14-byte file header plus the smallest DIB header, 12 bytes.
    if (offset != 0 && (offset < 26 || offset > file.size()))
        in.Fail();
    return offset;
}

void PutU16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

std::unique_ptr<canvas::TBitmap> ReadBmp(std::string_view file) {
    auto bitmap = ReadBmpPixels(file);
    // Unlike ReadBmpPixels, keeps the file's bytes with the bitmap.
    bitmap->SetFileData(std::string(file));
    return bitmap;
}

std::unique_ptr<canvas::TBitmap> ReadBmpPixels(std::string_view file) {
    core::ByteReader in(file, invalidBitmap);
    const std::uint32_t offset = ReadFileHeader(in, file);
    return ReadDibAt(in, offset, 0);
}

// Walks the whole file without a bitmap and returns its size.
TBmpSize CheckBmp(std::string_view file) {
    core::ByteReader in(file, invalidBitmap);
    const std::uint32_t offset = ReadFileHeader(in, file);
    const DibHeader h = ReadDibHeader(in, offset, 0);
    if (h.Compression == biRLE8 || h.Compression == biRLE4)
        ReadRle(in, h, nullptr);
    else
        ReadPlain(in, h, nullptr);
    return {h.Width, h.Height};
}

// A DIB has no file header, so its pixels follow the palette; height works as in ReadHeader.
std::unique_ptr<canvas::TBitmap> ReadDib(std::string_view dib, int height) {
    core::ByteReader in(dib, invalidBitmap);
    return ReadDibAt(in, 0, height);
}

std::string WriteBmp(const canvas::TBitmap& bitmap) {
    if (bitmap.PixelFormat() == canvas::TPixelFormat::pf32bit) {
        // The file holds no coverage: the pixels go as drawn over white.
        canvas::TBitmap opaque(bitmap);
        opaque.SetPixelFormat(canvas::TPixelFormat::pf24bit);
        return WriteBmp(opaque);
    }
    const int w = bitmap.Width(), h = bitmap.Height();
    const bool mono = bitmap.PixelFormat() == canvas::TPixelFormat::pf1bit;
    const int bits = mono ? 1 : 24;
    // Rows are padded to 4 bytes: a 10-pixel mono row is 2 bytes of bits stored in 4.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(w) * bits + 31) / 32) * 4;
    const std::uint32_t paletteBytes = mono ? 8 : 0;
    // 14 bytes of file header and 40 of DIB header, then, in mono, 8 bytes for a two-entry
    // palette.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::string out;
    out.reserve(offset + imageBytes);
    out += "BM";
    PutU32(out, offset + imageBytes);
    PutU32(out, 0);
    PutU32(out, offset);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(w));
    // A positive height means rows go bottom up, as the loop below writes them.
    PutU32(out, static_cast<std::uint32_t>(h));
    PutU16(out, 1);
    PutU16(out, bits);
    PutU32(out, biRGB);
    PutU32(out, imageBytes);
    PutU32(out, 3780); // 96 pixels per inch
    PutU32(out, 3780);
    PutU32(out, mono ? 2 : 0);
    PutU32(out, 0);
    if (mono) {
        // Palette entry 0 is black and entry 1 is white.
        PutU32(out, 0);
        PutU32(out, 0xFFFFFF);
    }
    std::string row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        // Cleared for each row, so padding and mono bits start at 0.
        std::fill(row.begin(), row.end(), '\0');
        const std::uint32_t* in = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            if (mono) {
                // Set bits are white; any pixel not exactly white goes black.
                if (bitmap.Pixel(x, y) == canvas::clWhite)
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                // Pixels are stored blue, green, red.
                row[3 * x] = static_cast<char>(p & 0xFF);
                row[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
                row[3 * x + 2] = static_cast<char>((p >> 16) & 0xFF);
            }
        }
        out += row;
    }
    return out;
}

} // namespace platform::picture
