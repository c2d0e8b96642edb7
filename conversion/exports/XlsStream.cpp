/*
 * Appends BIFF records to a byte string: each is a 16-bit type, a 16-bit body length and the body,
 * with every word written low byte first by Word. Callers start with XlsBeginOfFile, then add
 * cells, then end with XlsEndOfFile.
 */
#include "conversion/exports/XlsStream.h"

#include <algorithm>

namespace conversion {
namespace {

void Word(std::string& stream, unsigned value) {
    stream += static_cast<char>(value & 0xFF);
    stream += static_cast<char>((value >> 8) & 0xFF);
}

void DoubleWord(std::string& stream, std::uint32_t value) {
    Word(stream, value & 0xFFFF);
    Word(stream, value >> 16);
}

} // namespace

void XlsBeginOfFile(std::string& stream) {
    for (const unsigned word : {0x0809u, 8u, 0u, 0x0010u, 0u, 0u})
        Word(stream, word);
}

void XlsEndOfFile(std::string& stream) {
    Word(stream, 0x000A);
    Word(stream, 0);
}

void XlsWriteLabel(std::string& stream, int column, int row, std::string_view text) {
    const std::size_t n = std::min(text.size(), kXlsMaxText);
    Word(stream, 0x0204);
    // The body is row, column, format and text length (8 bytes) plus the text, so 10 bytes of text
    // give 18.
    Word(stream, static_cast<unsigned>(n + 8));
    Word(stream, static_cast<unsigned>(row));
    Word(stream, static_cast<unsigned>(column));
    Word(stream, 0);
    Word(stream, static_cast<unsigned>(n));
    stream.append(text.substr(0, n));
}

void XlsWriteNumber(std::string& stream, int column, int row, std::int32_t value) {
    Word(stream, 0x027E);
    Word(stream, 10);
    Word(stream, static_cast<unsigned>(row));
    Word(stream, static_cast<unsigned>(column));
    Word(stream, 0);
    // Value 5 becomes 22: 5 shifted left by 2 gives 20, plus the bit worth 2.
    DoubleWord(stream, (static_cast<std::uint32_t>(value) << 2) | 2u);
}

} // namespace conversion
