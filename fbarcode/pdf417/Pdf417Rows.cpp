/*
 * Draws a PDF417 symbol into a module matrix one row at a time. A TRowWriter writes each row from
 * left to right: start pattern, left row indicator, the row's data codewords, right row indicator
 * and stop pattern. Each row uses the cluster for row mod 3.
 */
#include "fbarcode/pdf417/Pdf417Rows.h"

#include "fbarcode/pdf417/Pdf417Patterns.h"

namespace fbarcode {
namespace {

class TRowWriter {
public:
    TRowWriter(TModuleMatrix& matrix, int row) : matrix_(matrix), row_(row) {}

    // Writes the low `modules` bits of the pattern, most significant first, moving one column per
    // bit.
    void Put(std::uint32_t pattern, int modules) {
        for (int bit = modules - 1; bit >= 0; --bit) {
            matrix_.Set(column_++, row_, ((pattern >> bit) & 1) != 0);
        }
    }

private:
    TModuleMatrix& matrix_;
    int row_;
    int column_ = 0;
};

} // namespace

TModuleMatrix DrawPdf417Rows(const std::vector<int>& codewords, int columns, int rows, int level) {
    // The start pattern, the two indicators and the stop pattern take 17 + 17 + 17 + 18 = 69
    // modules.
    const int modules = Pdf417CodewordModules * columns + 69;
    TModuleMatrix matrix(modules, rows);
    for (int row = 0; row < rows; ++row) {
        const int cluster = row % 3;
        // The indicators carry the row count, the level with rows mod 3, and the column count,
        // rotating by cluster and rising by 30 every three rows. With 10 rows, 4 columns and level
        // 2, row 4 has left 36 and right 33.
        const int k = 30 * (row / 3);
        const int rowsValue = (rows - 1) / 3;
        const int levelValue = 3 * level + (rows - 1) % 3;
        const int columnsValue = columns - 1;
        int left = 0;
        int right = 0;
        switch (cluster) {
        case 0:
            left = k + rowsValue;
            right = k + columnsValue;
            break;
        case 1:
            left = k + levelValue;
            right = k + rowsValue;
            break;
        default:
            left = k + columnsValue;
            right = k + levelValue;
            break;
        }
        TRowWriter writer(matrix, row);
        writer.Put(Pdf417StartPattern, Pdf417StartModules);
        writer.Put(Pdf417Pattern(cluster, left), Pdf417CodewordModules);
        for (int column = 0; column < columns; ++column) {
            writer.Put(Pdf417Pattern(cluster, codewords[static_cast<std::size_t>(row * columns + column)]),
                       Pdf417CodewordModules);
        }
        writer.Put(Pdf417Pattern(cluster, right), Pdf417CodewordModules);
        writer.Put(Pdf417StopPattern, Pdf417StopModules);
    }
    return matrix;
}

} // namespace fbarcode
