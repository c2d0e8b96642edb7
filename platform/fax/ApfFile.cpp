/*
 * Builds and reads the byte images of the APF headers: the file header is a zeroed 64-byte array
 * with the signature and page count written in, and each page header is packed field by field into
 * 16 bytes.
 */
#include "platform/fax/ApfFile.h"

#include <algorithm>

namespace platform::fax {
namespace {

// Little-endian, low byte first: 1728 (0x6C0) becomes C0 06 00 00.
void PutUInt32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

int RowsPerInch(TFaxResolution resolution) {
    return resolution == TFaxResolution::frHigh ? 196 : 98;
}

int PixelsPerRow(TFaxWidth width) {
    return width == TFaxWidth::fwWide ? 2048 : 1728;
}

TApfHeader NewApfHeader(std::uint16_t pageCount) {
    TApfHeader header{};
    std::copy(ApfSignature.begin(), ApfSignature.end(), header.begin());
    SetApfPageCount(header, pageCount);
    return header;
}

bool HasApfSignature(const TApfHeader& header) {
    return std::equal(ApfSignature.begin(), ApfSignature.end(), header.begin());
}

std::uint16_t ApfPageCount(const TApfHeader& header) {
    // Low byte first: bytes 0x2C and 0x01 give 0x2C | 0x100 = 300.
    return static_cast<std::uint16_t>(header[ApfPageCountOffset] | (header[ApfPageCountOffset + 1] << 8));
}

void SetApfPageCount(TApfHeader& header, std::uint16_t pageCount) {
    header[ApfPageCountOffset] = static_cast<unsigned char>(pageCount & 0xFF);
    header[ApfPageCountOffset + 1] = static_cast<unsigned char>(pageCount >> 8);
}

std::array<unsigned char, ApfPageHeaderSize> EncodePageHeader(const TApfPageHeader& page) {
    // Value-initialised, so bytes 14 and 15 stay zero.
    std::array<unsigned char, ApfPageHeaderSize> bytes{};
    PutUInt32(&bytes[0], page.DataLength);
    PutUInt32(&bytes[4], page.Width);
    PutUInt32(&bytes[8], page.Rows);
    bytes[12] = static_cast<unsigned char>(page.Resolution);
    bytes[13] = page.Coding;
    return bytes;
}

} // namespace platform::fax
