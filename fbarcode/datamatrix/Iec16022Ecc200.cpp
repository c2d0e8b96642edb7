/*
 * Makes an IEC 16022 ECC200 DataMatrix grid. MakeSymbol takes the given size or the first table
 * entry that fits, and chooses an encodation when none is given. It encodes the data to codewords,
 * appends interleaved Reed-Solomon checks with AddCheckCodewords and draws the grid with MakeGrid.
 * width, height and encoding are in-out and are filled in when they are chosen. A failure returns
 * false with a message in errorMessage_.
 */
#include "fbarcode/datamatrix/Iec16022Ecc200.h"

#include "fbarcode/common/EccPlacement.h"
#include "fbarcode/datamatrix/IecCodewordEncoder.h"
#include "fbarcode/datamatrix/IecEncodationChooser.h"
#include "fbarcode/datamatrix/IecSymbolTable.h"
#include "fbarcode/datamatrix/ReedSol.h"

namespace fbarcode {
namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

const TIecSymbolEntry* FindEntry(int width, int height) {
    for (const TIecSymbolEntry& entry : IecSymbolTable()) {
        if (entry.Columns == width && entry.Rows == height) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<unsigned char> MakeGrid(const TIecSymbolEntry& entry, const std::vector<int>& codewords) {
    const int width = entry.Columns;
    const int height = entry.Rows;
    std::vector<unsigned char> grid(static_cast<std::size_t>(width) * height, 0);
    // The grid is row-major with width columns, and 1 marks a dark module.
    auto set = [&](int x, int y) { grid[static_cast<std::size_t>(x + y * width)] = 1; };
    // Every region band gets a solid first row and an alternating last row. Because the placement
    // rows are flipped below, grid row 0 holds the bottom of the symbol.
    for (int y = 0; y < height; y += entry.RegionHeight) {
        for (int x = 0; x < width; ++x) {
            set(x, y);
            if (x % 2 == 0) {
                set(x, y + entry.RegionHeight - 1);
            }
        }
    }
    // Every region gets a solid left column and a right column that is dark on even rows.
    for (int x = 0; x < width; x += entry.RegionWidth) {
        for (int y = 0; y < height; ++y) {
            set(x, y);
            if (y % 2 == 0) {
                set(x + entry.RegionWidth - 1, y);
            }
        }
    }
    // RegionHeight here includes the two finder modules. Example: a 14 by 14 symbol with region
    // height 14 has 14 − 2 = 12 mapping rows.
    const int mappingRows = height - 2 * (height / entry.RegionHeight);
    const int mappingColumns = width - 2 * (width / entry.RegionWidth);
    const std::vector<int> placement = PlaceEccModules(mappingRows, mappingColumns);
    for (int i = 0; i < mappingRows; ++i) {
        const int y = mappingRows - 1 - i;
        // Skips the finder rows: one at the start plus two for every full region of RegionHeight −
        // 2 data rows passed. Example: region height 14 and y 12 give 1 + 12 + 2 = 15.
        const int gridY = 1 + y + 2 * (y / (entry.RegionHeight - 2));
        for (int j = 0; j < mappingColumns; ++j) {
            if (EccModuleIsDark(placement[static_cast<std::size_t>(i * mappingColumns + j)], codewords)) {
                set(1 + j + 2 * (j / (entry.RegionWidth - 2)), gridY);
            }
        }
    }
    return grid;
}

} // namespace

void IEC16022ecc200::AddCheckCodewords(std::vector<int>& codewords, int dataCount, int checksPerBlock,
                                       int dataPerBlock) {
    // The + 2 lets blocks that are one codeword shorter count. Example: 1558 data codewords and
    // 156 per block give 1560 div 156 = 10 blocks.
    const int blocks = (dataCount + 2) / dataPerBlock;
    ReedSol coder;
    coder.InitField(301);
    coder.InitGenerator(checksPerBlock, 1);
    codewords.resize(static_cast<std::size_t>(dataCount + blocks * checksPerBlock), 0);
    std::vector<int> block;
    for (int b = 0; b < blocks; ++b) {
        block.clear();
        // Block b takes every blocks-th codeword from b on, so codeword k belongs to block k mod
        // blocks.
        for (int k = b; k < dataCount; k += blocks) {
            block.push_back(codewords[static_cast<std::size_t>(k)]);
        }
        const std::vector<int> checks = coder.Encode(static_cast<int>(block.size()), block.data());
        for (int k = 0; k < checksPerBlock; ++k) {
            // Check k of block b goes to dataCount + b + k × blocks, so the checks interleave the
            // same way as the data.
            codewords[static_cast<std::size_t>(dataCount + b + k * blocks)] =
                checks[static_cast<std::size_t>(k)];
        }
    }
}

bool IEC16022ecc200::MakeSymbol(int& width, int& height, std::string& encoding,
                                std::span<const unsigned char> data, std::vector<unsigned char>& grid) {
    grid.clear();
    errorMessage_.clear();
    const TIecSymbolEntry* entry = nullptr;
    TIecEncodeResult encoded;
    // A non-zero width means the caller fixed the size, and width and height must then match a
    // table entry.
    if (width != 0) {
        entry = FindEntry(width, height);
        if (entry == nullptr) {
            errorMessage_ = "Invalid size " + SizeText(width, height);
            return false;
        }
        if (encoding.empty()) {
            // The first choice is kept only if it fills the size exactly; otherwise the chooser
            // runs again with false, and a missing or too long result fails.
            auto choice = ChooseEncodation(data, true);
            if (choice && choice->CodewordCount != entry->DataCodewords) {
                choice = ChooseEncodation(data, false);
            }
            if (!choice || choice->CodewordCount > entry->DataCodewords) {
                errorMessage_ = "Cannot make barcode fit " + SizeText(width, height);
                return false;
            }
            encoding = std::move(choice->Letters);
        }
        encoded = EncodeData(entry->DataCodewords, encoding, data);
    } else {
        // With an automatic size, data longer than IecLongestChoosableData is refused before any
        // encodation is chosen.
        if (data.size() > static_cast<std::size_t>(IecLongestChoosableData)) {
            errorMessage_ = "Cannot find suitable size, barcode too long";
            return false;
        }
        if (encoding.empty()) {
            encoding = ChooseEncodation(data, true)->Letters;
        }
        // Table order decides which size is used. The first entry the encoding fits is taken, and
        // so is the first one whose encoding reports an error message; that error ends the search
        // without trying larger sizes.
        for (const TIecSymbolEntry& candidate : IecSymbolTable()) {
            encoded = EncodeData(candidate.DataCodewords, encoding, data);
            if (encoded.Ok || !encoded.ErrorMessage.empty()) {
                entry = &candidate;
                break;
            }
        }
        if (entry == nullptr) {
            errorMessage_ = "Cannot find suitable size, barcode too long";
            return false;
        }
        width = entry->Columns;
        height = entry->Rows;
    }
    // An encoding failure without its own message is reported as too long for the chosen size.
    if (!encoded.Ok) {
        errorMessage_ = encoded.ErrorMessage.empty() ? "Barcode too long for " + SizeText(width, height)
                                                     : encoded.ErrorMessage;
        return false;
    }
    // The checks are appended to the data codewords in place before MakeGrid reads them all.
    AddCheckCodewords(encoded.Codewords, entry->DataCodewords, entry->ChecksPerBlock, entry->DataPerBlock);
    grid = MakeGrid(*entry, encoded.Codewords);
    return true;
}

} // namespace fbarcode
