#pragma once
// How the PDF417 encoder chooses the error-correction level and the shape of
// the symbol for a number of data codewords.
namespace fbarcode {

enum class TPdf417ShapeMode { AspectRatio, FixedColumns, FixedRows, FixedRectangle };

struct TPdf417ShapeRequest {
    int DataCount = 0;     // data codewords, the length descriptor included
    bool AutoLevel = true; // choose the level from DataCount
    int Level = 3;         // the level asked for otherwise
    TPdf417ShapeMode Mode = TPdf417ShapeMode::AspectRatio;
    int Columns = 0;
    int Rows = 0;
};

struct TPdf417Shape {
    int Level = 0;
    int Columns = 0;
    int Rows = 0;
    int Total = 0; // codewords in the symbol: Columns × Rows, or 928
};

TPdf417Shape ChoosePdf417Shape(const TPdf417ShapeRequest& request);

} // namespace fbarcode
