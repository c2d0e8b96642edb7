#pragma once
// The IEC 16022 DataMatrix encoder: encodation, the choice of the symbol size,
// the check codewords and the module grid, row 0 being the bottom row.
#include <span>
#include <string>
#include <vector>

namespace fbarcode {

class IEC16022ecc200 {
public:
    // Makes the symbol. Width 0 lets the encoder choose the size. An empty
    // encoding lets it choose the schemes; it returns the list it used. On
    // failure the grid is empty and ErrorMessage() says why.
    bool MakeSymbol(int& width, int& height, std::string& encoding, std::span<const unsigned char> data,
                    std::vector<unsigned char>& grid);

    // Appends the check codewords of the interleaved blocks to the data codewords.
    static void AddCheckCodewords(std::vector<int>& codewords, int dataCount, int checksPerBlock,
                                  int dataPerBlock);

    const std::string& ErrorMessage() const { return errorMessage_; }

private:
    std::string errorMessage_;
};

} // namespace fbarcode
