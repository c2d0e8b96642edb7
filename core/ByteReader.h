#pragma once
// Reads little-endian values from a byte buffer that came from outside. Every
// read is bounded by the bytes that remain; a read past the end throws
// core::ReadError with the message given at construction.
#include "core/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class ByteReader {
public:
    ByteReader(std::string_view data, std::string failure) : data_(data), failure_(std::move(failure)) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    std::size_t Size() const { return data_.size(); }

    void Seek(std::size_t position) {
        if (position > data_.size())
            Fail();
        pos_ = position;
    }
    void Skip(std::size_t count) { Seek(Need(count) + count); }

    std::uint8_t U8() {
        const std::size_t at = Need(1);
        ++pos_;
        return static_cast<std::uint8_t>(data_[at]);
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }

    // The next count bytes; count is checked against what remains first.
    std::string_view Bytes(std::size_t count) {
        const std::size_t at = Need(count);
        pos_ += count;
        return data_.substr(at, count);
    }

    [[noreturn]] void Fail() const { throw ReadError(failure_); }

private:
    std::size_t Need(std::size_t count) const {
        if (count > Remaining())
            Fail();
        return pos_;
    }
    std::uint64_t Little(int bytes) {
        const std::size_t at = Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(data_[at + static_cast<std::size_t>(i)]);
        pos_ += static_cast<std::size_t>(bytes);
        return value;
    }

    std::string_view data_;
    std::string failure_;
    std::size_t pos_ = 0;
};

} // namespace core
