/*
 * Read takes a whole APF file into memory, keeps its first 64 bytes as the header and walks the
 * rest as back-to-back page records. Each record is a 16-byte page header followed by that many
 * coded bytes. Decode turns one page's data into a grid of pixels, and BlackBox reduces such a
 * grid to the rectangle its black pixels cover. Tests therefore go Read, then Decode, then
 * BlackBox to check where ink landed.
 */
#pragma once
// Reads our APF fax files back for the tests: the file header, the page
// records, and each page's coded rows decoded by libtiff's own Group 3
// decoder, so the coding is checked by code nobody here wrote.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

namespace apfreader {

struct Page {
    std::uint32_t Width = 0;
    std::uint32_t Rows = 0;
    int Resolution = 0;
    int Coding = 0;
    std::vector<std::uint8_t> Data;
};

struct File {
    std::vector<std::uint8_t> Header;
    int PageCount = 0;
    std::vector<Page> Pages;
};

inline std::uint32_t UInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The value is little-endian, from at as the least significant byte to at+3 as the most. The
    // top byte is widened to uint32 first, because shifting a promoted int of 0x80 or more by 24
    // would overflow into its sign bit.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t(bytes[at + 3]) << 24);
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which Read then rejects as too short.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline File Read(const std::string& path) {
    const auto bytes = ReadBytes(path);
    if (bytes.size() < 64)
        throw std::runtime_error("shorter than an APF header");
    File file;
    file.Header.assign(bytes.begin(), bytes.begin() + 64);
    // The page count is a 16-bit little-endian field at offset 32; it is not checked against the
    // records found, so tests compare both.
    file.PageCount = bytes[32] | (bytes[33] << 8);
    std::size_t at = 64;
    while (at < bytes.size()) {
        // The checks subtract from the size instead of adding to at, so a huge length cannot wrap
        // around; any leftover under 16 bytes is refused.
        if (bytes.size() - at < 16)
            throw std::runtime_error("truncated page header");
        Page page;
        const std::uint32_t length = UInt32(bytes, at);
        page.Width = UInt32(bytes, at + 4);
        page.Rows = UInt32(bytes, at + 8);
        // Bytes 14 and 15 of the page header are skipped.
        page.Resolution = bytes[at + 12];
        page.Coding = bytes[at + 13];
        at += 16;
        if (bytes.size() - at < length)
            throw std::runtime_error("truncated page data");
        page.Data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        file.Pages.push_back(std::move(page));
    }
    return file;
}

// One byte per pixel, 1 for black, row by row.
using Bits = std::vector<std::vector<std::uint8_t>>;

// Decodes one-dimensional Modified Huffman rows (EOLs byte-aligned) by
// wrapping them as the single strip of a Group 3 TIFF and reading it back.
inline Bits Decode(const std::vector<std::uint8_t>& data, std::uint32_t width, std::uint32_t rows) {
    char name[] = "/tmp/apfreader-XXXXXX";
    // mkstemp creates the file under a unique name; the file is closed at once because libtiff
    // reopens it by name.
    const int fd = ::mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("mkstemp");
    ::close(fd);
    // Deletes the temporary file on every way out of Decode, including the throws below.
    struct Remove {
        const char* name;
        ~Remove() { std::remove(name); }
    } remove{name};
    TIFF* out = TIFFOpen(name, "w");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    // MINISWHITE makes a set bit black, matching Bits, and FILLBITS tells libtiff that each EOL is
    // padded to a byte boundary; one strip holds every row.
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_FILLBITS);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rows);
    // The coded bytes are stored as they are, so libtiff only decodes and never recodes them.
    TIFFWriteRawStrip(out, 0, const_cast<std::uint8_t*>(data.data()), static_cast<tmsize_t>(data.size()));
    TIFFClose(out);

    TIFF* in = TIFFOpen(name, "r");
    if (in == nullptr)
        throw std::runtime_error("libtiff cannot open the wrapped page");
    const std::size_t rowBytes = (width + 7) / 8;
    std::vector<std::uint8_t> strip(rowBytes * rows);
    const tmsize_t got = TIFFReadEncodedStrip(in, 0, strip.data(), static_cast<tmsize_t>(strip.size()));
    TIFFClose(in);
    // A decode that yields fewer bytes than rows full rows counts as a failure.
    if (got != static_cast<tmsize_t>(strip.size()))
        throw std::runtime_error("libtiff could not decode the page");
    // Rows are packed most significant bit first: for x equal to 9, byte 1 of the row is shifted
    // right by 6.
    Bits bits(rows, std::vector<std::uint8_t>(width));
    for (std::uint32_t y = 0; y < rows; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            bits[y][x] = (strip[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
    return bits;
}

inline Bits Decode(const Page& page) {
    return Decode(page.Data, page.Width, page.Rows);
}

// The black pixels' bounding box: left, top, right, bottom (inclusive);
// all -1 when there is none.
struct Box {
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
};

inline Box BlackBox(const Bits& bits) {
    // Rows are scanned top down, so Top is set by the first black pixel and Bottom by the last
    // one; Left and Right keep the smallest and largest x seen.
    Box box;
    for (int y = 0; y < static_cast<int>(bits.size()); ++y)
        for (int x = 0; x < static_cast<int>(bits[y].size()); ++x)
            if (bits[y][x]) {
                if (box.Left < 0 || x < box.Left)
                    box.Left = x;
                if (box.Top < 0)
                    box.Top = y;
                box.Right = std::max(box.Right, x);
                box.Bottom = y;
            }
    return box;
}

} // namespace apfreader
