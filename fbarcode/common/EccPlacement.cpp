/*
 * Builds the ECC200 module placement for a mapping area. TPlacement walks diagonals, first up and
 * to the right, then down and to the left. At each unfilled start it places the eight-module
 * shape, and at certain start positions it places a corner shape, numbering codewords from 1. Bit
 * wraps positions that fall outside the area. Run moves its entry vector out, so each object is
 * run once. EccModuleIsDark then reads the dark or light state of a module back from its entry and
 * the codewords.
 */
#include "fbarcode/common/EccPlacement.h"

namespace fbarcode {
namespace {

class TPlacement {
public:
    TPlacement(int rows, int columns)
        : rows_(rows), columns_(columns), entries_(static_cast<std::size_t>(rows) * columns, 0) {}

    std::vector<int> Run();

private:
    // Row-major index into entries_.
    int& At(int row, int column) { return entries_[static_cast<std::size_t>(row) * columns_ + column]; }

    void Bit(int row, int column, int codeword, int bit) {
        // A negative row moves to the bottom and shifts the column by 4 − ((rows + 4) mod 8),
        // which is −2 for 10 rows; a negative column wraps the same way. Positions still outside
        // after wrapping are dropped.
        if (row < 0) {
            row += rows_;
            column += 4 - ((rows_ + 4) % 8);
        }
        if (column < 0) {
            column += columns_;
            row += 4 - ((columns_ + 4) % 8);
        }
        if (row >= 0 && row < rows_ && column >= 0 && column < columns_) {
            // Codewords start at 1, so a placed entry is at least 8; this keeps 0 and 1 free to
            // mark the fixed light and dark modules.
            At(row, column) = codeword * 8 + bit;
        }
    }

    // The nominal shape, its lower-right module at (row, column).
    void Utah(int row, int column, int codeword) {
        Bit(row - 2, column - 2, codeword, 7);
        Bit(row - 2, column - 1, codeword, 6);
        Bit(row - 1, column - 2, codeword, 5);
        Bit(row - 1, column - 1, codeword, 4);
        Bit(row - 1, column, codeword, 3);
        Bit(row, column - 2, codeword, 2);
        Bit(row, column - 1, codeword, 1);
        Bit(row, column, codeword, 0);
    }

    // A corner shape: eight (row, column) pairs from the most significant bit.
    void Corner(const int (&cells)[8][2], int codeword) {
        for (int bit = 0; bit < 8; ++bit) {
            Bit(cells[bit][0], cells[bit][1], codeword, 7 - bit);
        }
    }

    int rows_;
    int columns_;
    std::vector<int> entries_;
};

std::vector<int> TPlacement::Run() {
    const int nr = rows_;
    const int nc = columns_;
    int codeword = 1;
    int row = 4;
    int column = 0;
    do {
        // Each corner shape fires only at one start position, and only for some values of nr and
        // nc modulo 4 or 8.
        if (row == nr && column == 0) {
            const int cells[8][2] = {{nr - 1, 0}, {nr - 1, 1}, {nr - 1, 2}, {0, nc - 2},
                                     {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}};
            Corner(cells, codeword++);
        }
        if (row == nr - 2 && column == 0 && nc % 4 != 0) {
            const int cells[8][2] = {{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 4},
                                     {0, nc - 3}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}};
            Corner(cells, codeword++);
        }
        if (row == nr - 2 && column == 0 && nc % 8 == 4) {
            const int cells[8][2] = {{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 2},
                                     {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}};
            Corner(cells, codeword++);
        }
        if (row == nr + 4 && column == 2 && nc % 8 == 0) {
            const int cells[8][2] = {{nr - 1, 0}, {nr - 1, nc - 1}, {0, nc - 3}, {0, nc - 2},
                                     {0, nc - 1}, {1, nc - 3},      {1, nc - 2}, {1, nc - 1}};
            Corner(cells, codeword++);
        }
        // Sweep up and to the right.
        do {
            // The zero test skips starts already filled by a corner shape; starts outside the area
            // just step on.
            if (row < nr && column >= 0 && At(row, column) == 0) {
                Utah(row, column, codeword++);
            }
            row -= 2;
            column += 2;
        } while (row >= 0 && column < nc);
        // After the up-right sweep leaves the area, the walk moves one row down and three columns
        // right to start the down-left sweep.
        row += 1;
        column += 3;
        // Sweep down and to the left.
        do {
            if (row >= 0 && column < nc && At(row, column) == 0) {
                Utah(row, column, codeword++);
            }
            row += 2;
            column -= 2;
        } while (row < nr && column >= 0);
        // After the down-left sweep, the walk moves three rows down and one column right to start
        // the next up-right sweep.
        row += 3;
        column += 1;
    } while (row < nr || column < nc);

    // If the lower-right module is still unfilled, it and the module diagonally up-left of it
    // become fixed dark (1), while the other two stay fixed light (0).
    if (At(nr - 1, nc - 1) == 0) {
        At(nr - 1, nc - 1) = 1;
        At(nr - 2, nc - 2) = 1;
    }
    return std::move(entries_);
}

} // namespace

std::vector<int> PlaceEccModules(int mappingRows, int mappingColumns) {
    // An area smaller than 2 by 2 gives an empty vector; the fixed corner writes at row and column
    // nr − 2 and nc − 2.
    if (mappingRows < 2 || mappingColumns < 2) {
        return {};
    }
    return TPlacement(mappingRows, mappingColumns).Run();
}

bool EccModuleIsDark(int entry, const std::vector<int>& codewords) {
    if (entry < 8) {
        return entry == 1;
    }
    // Example: entry 19 is codeword 2 (index 1), bit 3. A codeword past the end of the vector
    // reads as light.
    const std::size_t index = static_cast<std::size_t>(entry / 8 - 1);
    return index < codewords.size() && ((codewords[index] >> (entry % 8)) & 1) != 0;
}

} // namespace fbarcode
