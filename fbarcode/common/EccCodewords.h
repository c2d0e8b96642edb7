#pragma once
// Codeword values and small encodation steps both DataMatrix encoders share.
namespace fbarcode::ecc {

constexpr int PadCodeword = 129;
constexpr int LatchC40 = 230;
constexpr int LatchBase256 = 231;
constexpr int UpperShift = 235;
constexpr int LatchX12 = 238;
constexpr int LatchText = 239;
constexpr int LatchEdifact = 240;
constexpr int Unlatch = 254;

inline bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// One codeword for two digits.
inline int DigitPair(unsigned char first, unsigned char second) {
    return 130 + (first - '0') * 10 + (second - '0');
}

// A byte in ASCII encodation: byte + 1, or the Upper Shift and byte − 127.
template <typename Put> void PutAsciiByte(unsigned char c, Put put) {
    if (c >= 128) {
        put(UpperShift);
        put(c - 127);
    } else {
        put(c + 1);
    }
}

// Three C40, Text or X12 values as two codewords.
template <typename Put> void PutTriple(int first, int second, int third, Put put) {
    const int packed = 1600 * first + 40 * second + third + 1;
    put(packed / 256);
    put(packed % 256);
}

} // namespace fbarcode::ecc
