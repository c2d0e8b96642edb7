/*
 * Writes and reads the little-endian fields of the binary document format. The writer appends to a
 * growing string, and PatchInt32 overwrites four bytes already written; the reader wraps
 * core::ByteReader, adds checks on floats, block counts, item counts and ordinals, and fails
 * through it with DamagedDocumentText.
 */
#include "pageengine/files/DocumentStream.h"

#include <bit>
#include <cmath>

namespace pageengine {

const char* const DamagedDocumentText = "Damaged or truncated document file";

// Emits the low count bytes of value, least significant first: 0x1234 with count 2 gives 0x34,
// then 0x12.
void TDocumentWriter::Little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void TDocumentWriter::PatchInt32(std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes_.at(at + i) = static_cast<char>((bits >> (8 * i)) & 0xff);
}

void TDocumentWriter::Float32(float value) {
    Little(std::bit_cast<std::uint32_t>(value), 4);
}

void TDocumentWriter::Float64(double value) {
    Little(std::bit_cast<std::uint64_t>(value), 8);
}

void TDocumentWriter::String(std::string_view value) {
    Int32(static_cast<std::int32_t>(value.size()));
    bytes_.append(value);
}

TDocumentReader::TDocumentReader(std::string_view bytes) : reader_(bytes, DamagedDocumentText) {}

float TDocumentReader::Float32() {
    const float value = std::bit_cast<float>(reader_.U32());
    if (!std::isfinite(value))
        Fail();
    return value;
}

double TDocumentReader::Float64() {
    // Two U32 reads, low word first, put back the eight bytes Float64 wrote through Little.
    const std::uint64_t low = reader_.U32();
    const std::uint64_t high = reader_.U32();
    const double value = std::bit_cast<double>(low | (high << 32));
    if (!std::isfinite(value))
        Fail();
    return value;
}

std::string_view TDocumentReader::Block() {
    const std::int32_t count = reader_.I32();
    // A negative count fails before the cast could turn it into a huge size_t.
    if (count < 0)
        Fail();
    return reader_.Bytes(static_cast<std::size_t>(count));
}

std::string TDocumentReader::String() {
    return std::string(Block());
}

int TDocumentReader::Ordinal(int last) {
    // Only the low byte of the two is kept, matching the writer's Ordinal; the high byte is
    // ignored.
    const int value = reader_.U16() & 0xff;
    if (value > last)
        Fail();
    return value;
}

int TDocumentReader::Count(std::size_t minSize) {
    const std::int32_t count = reader_.I32();
    // Fails before any caller allocates: with 100 bytes left and minSize 32, at most 3 items pass;
    // a minSize of 0 is treated as 1.
    if (count < 0 || static_cast<std::size_t>(count) > reader_.Remaining() / (minSize ? minSize : 1))
        Fail();
    return count;
}

} // namespace pageengine
