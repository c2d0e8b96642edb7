#pragma once
// One-dimensional Modified Huffman coding of fax rows (ITU-T T.4): every row
// is preceded by an EOL code padded with zero bits so that it ends on a byte
// boundary, and a page ends with six EOLs (the return to control).
#include <cstdint>
#include <span>
#include <vector>

namespace platform::fax {

class TModifiedHuffmanCoder {
public:
    // One row of pixels, one byte each: 0 white, anything else black.
    void AddRow(std::span<const std::uint8_t> pixels);
    // Closes the page; the coder is then done.
    void EndPage();
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void Put(std::uint32_t bits, int length);
    void PutRun(int length, bool black);
    void PutEol(bool aligned);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t pending_ = 0; // bits not yet a whole byte, in the low end
    int pendingLength_ = 0;
};

} // namespace platform::fax
