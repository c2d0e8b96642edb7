/*
 * Converts Windows-1252 bytes to PDFDocEncoding one byte at a time. Bytes 0x80 to 0x9F go through
 * kHigh, the no-break space and soft hyphen are replaced, C0 controls other than tab, line feed
 * and carriage return are dropped, and every other byte is copied unchanged.
 */
#include "platform/pdf/PdfDocEncoding.h"

#include <array>

namespace platform::pdf {
namespace {

// PDFDocEncoding codes of Windows-1252 0x80..0x9F; 0 where the code page has
// no character.
constexpr std::array<unsigned char, 32> kHigh = {
    0xA0, 0x00, 0x91, 0x86, 0x8C, 0x83, 0x81, 0x82, 0x1A, 0x8B, 0x97, 0x88, 0x96, 0x00, 0x99, 0x00,
    0x00, 0x8F, 0x90, 0x8D, 0x8E, 0x80, 0x85, 0x84, 0x1F, 0x92, 0x9D, 0x89, 0x9C, 0x00, 0x9E, 0x98};

} // namespace

std::string ToPdfDocEncoding(std::string_view win1252) {
    std::string out;
    out.reserve(win1252.size());
    for (unsigned char c : win1252) {
        if (c >= 0x80 && c < 0xA0) {
            // A zero entry drops the byte.
            if (kHigh[c - 0x80] != 0)
                out += static_cast<char>(kHigh[c - 0x80]);
        } else if (c == 0xA0) {
            out += ' ';
        } else if (c == 0xAD) {
            out += '-';
        } else if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace platform::pdf
