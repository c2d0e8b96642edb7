#pragma once
// The byte streams of the binary document files and their layer records:
// little-endian signed integers, IEEE floats, strings as an Int32 byte count
// and the bytes, style ordinals in two bytes.
//
// The reader works on bytes that came from outside: every read is bounded by
// what remains, every count is checked against the bytes left before anything
// is allocated, and a damaged stream fails with core::ReadError.
#include "core/ByteReader.h"
#include "platform/canvas/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pageengine {

class TDocumentWriter {
public:
    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

    void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Int16(std::int16_t value) { Little(static_cast<std::uint16_t>(value), 2); }
    void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Float32(float value);
    void Float64(double value);
    // An Int32 byte count and the bytes.
    void String(std::string_view value);
    void Raw(std::string_view bytes) { bytes_.append(bytes); }
    void Color(platform::canvas::TColor value) { Int32(static_cast<std::int32_t>(value)); }
    // An enumeration's ordinal in the low byte of two.
    void Ordinal(int value) { Int16(static_cast<std::int16_t>(value & 0xff)); }
    // Writes over the Int32 at a position already written.
    void PatchInt32(std::size_t at, std::int32_t value);

private:
    void Little(std::uint64_t value, int count);

    std::string bytes_;
};

class TDocumentReader {
public:
    explicit TDocumentReader(std::string_view bytes);

    std::size_t Remaining() const { return reader_.Remaining(); }
    bool AtEnd() const { return reader_.Remaining() == 0; }

    std::uint8_t Byte() { return reader_.U8(); }
    std::int16_t Int16() { return reader_.I16(); }
    std::int32_t Int32() { return reader_.I32(); }
    // Floats must be finite: a location of NaN or infinity is a damaged file.
    float Float32();
    double Float64();
    std::string String();
    // An Int32 byte count and the bytes, bounded by what remains.
    std::string_view Block();
    std::string_view Raw(std::size_t count) { return reader_.Bytes(count); }
    platform::canvas::TColor Color() { return static_cast<platform::canvas::TColor>(reader_.U32()); }
    // A two-byte ordinal that must not exceed last.
    int Ordinal(int last);
    // A count of items each at least minSize bytes long; a count that is
    // negative or larger than the bytes left could hold is a damaged file.
    int Count(std::size_t minSize);

    [[noreturn]] void Fail() const { reader_.Fail(); }

private:
    core::ByteReader reader_;
};

// The text of the failure a damaged stream raises.
extern const char* const DamagedDocumentText;

} // namespace pageengine
