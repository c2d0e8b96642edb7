/*
 * Chooses the error-correction level and the rows and columns of a PDF417 symbol for a given count
 * of data codewords. The level comes from the request or from the count, and is capped so its
 * checks fit beside the data in 928 codewords. Once the shape is fixed, the level is raised to
 * fill spare room. A shape over 928 codewords falls back to one of two fixed shapes of exactly
 * 928.
 */
#include "fbarcode/pdf417/Pdf417Shape.h"

#include "fbarcode/pdf417/Pdf417ErrorCorrection.h"

#include <algorithm>
#include <cmath>

namespace fbarcode {
namespace {

constexpr int MaxCodewords = 928;
constexpr double AspectRatio = 0.8;
constexpr double RowHeightRatio = 3.0;

// The highest level whose check codewords fit into `room`, else 0.
int HighestLevel(int room) {
    // Room 100 gives level 5, whose 64 checks fit where level 6's 128 do not; room under 4 gives
    // 0.
    for (int level = 8; level > 0; --level) {
        if (Pdf417CheckCount(level) <= room) {
            return level;
        }
    }
    return 0;
}

// A shape over 928 codewords falls back to one of the two largest.
void LimitToLargest(TPdf417Shape& shape) {
    if (shape.Total > MaxCodewords) {
        if (shape.Columns <= 21) {
            shape.Columns = 16;
            shape.Rows = 58;
        } else {
            shape.Columns = 29;
            shape.Rows = 32;
        }
        shape.Total = MaxCodewords;
    }
}

void RowsForColumns(TPdf417Shape& shape, int total) {
    // Rows are the rounded-up quotient, kept within 3 to 90. Past 90, the columns are recomputed
    // for 90 rows, so 100 codewords in 1 column become 2 columns of 90 rows.
    shape.Rows = (total - 1) / shape.Columns + 1;
    if (shape.Rows < 3) {
        shape.Rows = 3;
    } else if (shape.Rows > 90) {
        shape.Rows = 90;
        shape.Columns = (total - 1) / 90 + 1;
    }
}

void ColumnsForRows(TPdf417Shape& shape, int total) {
    shape.Columns = (total - 1) / shape.Rows + 1;
    if (shape.Columns > 30) {
        shape.Columns = 30;
        shape.Rows = (total - 1) / 30 + 1;
    }
}

} // namespace

TPdf417Shape ChoosePdf417Shape(const TPdf417ShapeRequest& request) {
    const int n = request.DataCount;
    int level = request.Level;
    if (request.AutoLevel) {
        level = n <= 40 ? 2 : n <= 160 ? 3 : n <= 320 ? 4 : 5;
    }
    level = std::clamp(level, 0, HighestLevel(MaxCodewords - n));

    TPdf417Shape shape;
    shape.Columns = std::clamp(request.Columns, 1, 30);
    shape.Rows = std::clamp(request.Rows, 3, 90);
    const int need = n + Pdf417CheckCount(level);
    switch (request.Mode) {
    case TPdf417ShapeMode::FixedRectangle:
        shape.Total = shape.Columns * shape.Rows;
        LimitToLargest(shape);
        if (shape.Total < need) {
            RowsForColumns(shape, need);
            shape.Total = shape.Rows * shape.Columns;
            LimitToLargest(shape);
        }
        break;
    case TPdf417ShapeMode::AspectRatio: {
        const double a = std::clamp(AspectRatio, 0.001, 1000.0);
        const double b = 73 * a - 4;
        // This is the positive root of 17a·c² + (73a − 4)·c − 3·need = 0. For need 100 it gives c
        // ≈ 3.1, so 3 columns, 34 rows and 102 codewords.
        const double c = (-b + std::sqrt(b * b + 68 * a * need * RowHeightRatio)) / (34 * a);
        shape.Columns = std::clamp(static_cast<int>(std::trunc(c + 0.5)), 1, 30);
        RowsForColumns(shape, need);
        shape.Total = shape.Rows * shape.Columns;
        LimitToLargest(shape);
        break;
    }
    case TPdf417ShapeMode::FixedColumns:
        RowsForColumns(shape, need);
        shape.Total = shape.Rows * shape.Columns;
        LimitToLargest(shape);
        break;
    case TPdf417ShapeMode::FixedRows:
        ColumnsForRows(shape, need);
        shape.Total = shape.Rows * shape.Columns;
        LimitToLargest(shape);
        break;
    }
    // The level never drops; spare codewords become further checks wherever a whole level fits.
    shape.Level = std::max(level, HighestLevel(shape.Total - n));
    return shape;
}

} // namespace fbarcode
