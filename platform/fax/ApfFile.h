#pragma once
// The APF fax file: a 64-byte file header, then the pages one after another,
// each a 16-byte page header and its coded rows. A page needs nothing outside
// itself, so files are joined by copying their pages behind one header.
//
// File header: bytes 0-5 the signature "APF10" and 0x1A, bytes 32-33 the page
// count (unsigned 16-bit little-endian), every other byte 0.
// Page header: bytes 0-3 the length of the coded rows that follow, 4-7 the
// width in pixels, 8-11 the number of rows (each unsigned 32-bit
// little-endian), 12 the vertical resolution (TFaxResolution), 13 the coding
// (0: one-dimensional Modified Huffman, every row preceded by an EOL that
// ends on a byte boundary, the page closed by six EOLs), 14-15 zero.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform::fax {

constexpr std::size_t ApfHeaderSize = 64;
constexpr std::size_t ApfPageCountOffset = 32;
constexpr std::string_view ApfSignature{"APF10\x1A", 6};
constexpr std::size_t ApfPageHeaderSize = 16;
constexpr std::uint8_t ApfCodingModifiedHuffman = 0;

// Vertical resolution: normal 98 rows per inch, high (fine) 196.
enum class TFaxResolution : std::uint8_t { frNormal = 0, frHigh = 1 };
// Row width: normal 1728 pixels, wide 2048, both at 204 pixels per inch.
enum class TFaxWidth : std::uint8_t { fwNormal = 0, fwWide = 1 };

int RowsPerInch(TFaxResolution resolution);
int PixelsPerRow(TFaxWidth width);
constexpr int PixelsPerInch = 204;

using TApfHeader = std::array<unsigned char, ApfHeaderSize>;

TApfHeader NewApfHeader(std::uint16_t pageCount);
bool HasApfSignature(const TApfHeader& header);
std::uint16_t ApfPageCount(const TApfHeader& header);
void SetApfPageCount(TApfHeader& header, std::uint16_t pageCount);

struct TApfPageHeader {
    std::uint32_t DataLength = 0;
    std::uint32_t Width = 0;
    std::uint32_t Rows = 0;
    TFaxResolution Resolution = TFaxResolution::frNormal;
    std::uint8_t Coding = ApfCodingModifiedHuffman;
};

std::array<unsigned char, ApfPageHeaderSize> EncodePageHeader(const TApfPageHeader& page);

} // namespace platform::fax
