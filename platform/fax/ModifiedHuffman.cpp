/*
 * Encodes fax rows as Modified Huffman bits. AddRow splits a row into alternating white and black
 * runs, PutRun picks make-up and terminating codes from the tables, and Put packs the bits
 * first-bit-first into bytes_. pending_ and pendingLength_ carry the bits of an unfinished byte
 * between calls, and EndPage writes the closing EOLs and pads that last byte.
 */
#include "platform/fax/ModifiedHuffman.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform::fax {
namespace {

// The code's bits are right-aligned in Bits, and Length of them count.
struct TCode {
    std::uint16_t Bits;
    std::uint8_t Length;
};

// A code written as its bits, first bit first.
constexpr TCode C(const char* bits) {
    TCode code{0, 0};
    // Each character shifts the code left one bit: "101" gives Bits 5 and Length 3; any character
    // other than '1' counts as 0.
    for (; *bits; ++bits, ++code.Length)
        code.Bits = static_cast<std::uint16_t>((code.Bits << 1) | (*bits == '1'));
    return code;
}

// Terminating codes for runs of 0 to 63 pixels.
constexpr std::array<TCode, 64> WhiteTerminating{
    C("00110101"), C("000111"),   C("0111"),     C("1000"),     C("1011"),     C("1100"),     C("1110"),
    C("1111"),     C("10011"),    C("10100"),    C("00111"),    C("01000"),    C("001000"),   C("000011"),
    C("110100"),   C("110101"),   C("101010"),   C("101011"),   C("0100111"),  C("0001100"),  C("0001000"),
    C("0010111"),  C("0000011"),  C("0000100"),  C("0101000"),  C("0101011"),  C("0010011"),  C("0100100"),
    C("0011000"),  C("00000010"), C("00000011"), C("00011010"), C("00011011"), C("00010010"), C("00010011"),
    C("00010100"), C("00010101"), C("00010110"), C("00010111"), C("00101000"), C("00101001"), C("00101010"),
    C("00101011"), C("00101100"), C("00101101"), C("00000100"), C("00000101"), C("00001010"), C("00001011"),
    C("01010010"), C("01010011"), C("01010100"), C("01010101"), C("00100100"), C("00100101"), C("01011000"),
    C("01011001"), C("01011010"), C("01011011"), C("01001010"), C("01001011"), C("00110010"), C("00110011"),
    C("00110100")};

constexpr std::array<TCode, 64> BlackTerminating{
    C("0000110111"),   C("010"),          C("11"),           C("10"),           C("011"),
    C("0011"),         C("0010"),         C("00011"),        C("000101"),       C("000100"),
    C("0000100"),      C("0000101"),      C("0000111"),      C("00000100"),     C("00000111"),
    C("000011000"),    C("0000010111"),   C("0000011000"),   C("0000001000"),   C("00001100111"),
    C("00001101000"),  C("00001101100"),  C("00000110111"),  C("00000101000"),  C("00000010111"),
    C("00000011000"),  C("000011001010"), C("000011001011"), C("000011001100"), C("000011001101"),
    C("000001101000"), C("000001101001"), C("000001101010"), C("000001101011"), C("000011010010"),
    C("000011010011"), C("000011010100"), C("000011010101"), C("000011010110"), C("000011010111"),
    C("000001101100"), C("000001101101"), C("000011011010"), C("000011011011"), C("000001010100"),
    C("000001010101"), C("000001010110"), C("000001010111"), C("000001100100"), C("000001100101"),
    C("000001010010"), C("000001010011"), C("000000100100"), C("000000110111"), C("000000111000"),
    C("000000100111"), C("000000101000"), C("000001011000"), C("000001011001"), C("000000101011"),
    C("000000101100"), C("000001011010"), C("000001100110"), C("000001100111")};

// Make-up codes for runs of 64, 128, ... 1728 pixels.
constexpr std::array<TCode, 27> WhiteMakeUp{
    C("11011"),     C("10010"),     C("010111"),    C("0110111"),   C("00110110"),  C("00110111"),
    C("01100100"),  C("01100101"),  C("01101000"),  C("01100111"),  C("011001100"), C("011001101"),
    C("011010010"), C("011010011"), C("011010100"), C("011010101"), C("011010110"), C("011010111"),
    C("011011000"), C("011011001"), C("011011010"), C("011011011"), C("010011000"), C("010011001"),
    C("010011010"), C("011000"),    C("010011011")};

constexpr std::array<TCode, 27> BlackMakeUp{
    C("0000001111"),    C("000011001000"),  C("000011001001"),  C("000001011011"),  C("000000110011"),
    C("000000110100"),  C("000000110101"),  C("0000001101100"), C("0000001101101"), C("0000001001010"),
    C("0000001001011"), C("0000001001100"), C("0000001001101"), C("0000001110010"), C("0000001110011"),
    C("0000001110100"), C("0000001110101"), C("0000001110110"), C("0000001110111"), C("0000001010010"),
    C("0000001010011"), C("0000001010100"), C("0000001010101"), C("0000001011010"), C("0000001011011"),
    C("0000001100100"), C("0000001100101")};

// Make-up codes shared by both colours for runs of 1792, 1856, ... 2560.
constexpr std::array<TCode, 13> ExtendedMakeUp{
    C("00000001000"),  C("00000001100"),  C("00000001101"),  C("000000010010"), C("000000010011"),
    C("000000010100"), C("000000010101"), C("000000010110"), C("000000010111"), C("000000011100"),
    C("000000011101"), C("000000011110"), C("000000011111")};

constexpr TCode Eol = C("000000000001");
constexpr int ReturnToControlEols = 6;

} // namespace

void TModifiedHuffmanCoder::Put(std::uint32_t bits, int length) {
    // Appends the low length bits of bits below the pending ones; the mask drops higher bits, and
    // length 0 adds nothing. At most 7 bits are pending on entry, so a 13-bit code still fits in
    // 32 bits.
    pending_ = (pending_ << length) | (bits & ((1u << length) - 1));
    pendingLength_ += length;
    // Emits whole bytes from the top: with 3 bits pending and 12 added, one byte goes out and 7
    // bits remain.
    while (pendingLength_ >= 8) {
        pendingLength_ -= 8;
        bytes_.push_back(static_cast<std::uint8_t>(pending_ >> pendingLength_));
    }
    // Clears the bits already sent, so the next shift starts from the remainder only.
    pending_ &= (1u << pendingLength_) - 1;
}

void TModifiedHuffmanCoder::PutRun(int length, bool black) {
    const auto& makeUp = black ? BlackMakeUp : WhiteMakeUp;
    const auto& terminating = black ? BlackTerminating : WhiteTerminating;
    // Runs longer than 2560 first send repeated 2560 make-up codes; rows of at most 2560 pixels
    // never enter this loop.
    while (length > 2560) {
        Put(ExtendedMakeUp.back().Bits, ExtendedMakeUp.back().Length);
        length -= 2560;
    }
    if (length >= 1792) {
        // Runs from 1792 use the shared codes: 1800 / 64 = 28 gives index 0, and 1800 % 64 = 8 is
        // left for the terminating code.
        const auto& code = ExtendedMakeUp[static_cast<std::size_t>(length / 64 - 28)];
        Put(code.Bits, code.Length);
        length %= 64;
    } else if (length >= 64) {
        // A white run of 200 takes make-up index 200 / 64 - 1 = 2 (the 192 code), leaving 8 for
        // the terminating code.
        const auto& code = makeUp[static_cast<std::size_t>(length / 64 - 1)];
        Put(code.Bits, code.Length);
        length %= 64;
    }
    // A terminating code always ends the run, even for length 0 or an exact multiple of 64.
    const auto& code = terminating[static_cast<std::size_t>(length)];
    Put(code.Bits, code.Length);
}

void TModifiedHuffmanCoder::PutEol(bool aligned) {
    if (aligned) {
        // Zero fill so that the EOL's last bit is the last bit of a byte.
        const int fill = (8 - (pendingLength_ + Eol.Length) % 8) % 8;
        Put(0, fill);
    }
    Put(Eol.Bits, Eol.Length);
}

void TModifiedHuffmanCoder::AddRow(std::span<const std::uint8_t> pixels) {
    PutEol(true);
    bool black = false; // every row starts with a white run, maybe empty
    std::size_t x = 0;
    while (x < pixels.size()) {
        std::size_t end = x;
        // Finds where the current colour ends; if the first pixel is black, this gives an empty
        // white run at once.
        while (end < pixels.size() && (pixels[end] != 0) == black)
            ++end;
        // A row 0,0,1,1,1 becomes a white run of 2 and then a black run of 3.
        PutRun(static_cast<int>(end - x), black);
        black = !black;
        x = end;
    }
    // An empty row still gets one white run of zero pixels.
    if (pixels.empty())
        PutRun(0, false);
}

void TModifiedHuffmanCoder::EndPage() {
    for (int i = 0; i < ReturnToControlEols; ++i)
        PutEol(i == 0);
    // Zero bits complete the last byte: after those 60 bits, 4 are pending and 4 zeros are added.
    if (pendingLength_ > 0)
        Put(0, 8 - pendingLength_);
}

} // namespace platform::fax
