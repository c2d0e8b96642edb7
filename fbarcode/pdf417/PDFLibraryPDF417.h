#pragma once
// The PDF417 encoder: a text becomes a symbol with one module per picture
// column and one picture row per symbol row, and a copy with taller rows.
#include "fbarcode/ModuleMatrix.h"

#include <string>
#include <vector>

namespace fbarcode {

enum class TPDF417Option { AutoErrorLevel = 1, FixedColumns = 2, FixedRows = 4 };

class TPDF417Matrix {
public:
    // Encodes the default text at once.
    TPDF417Matrix();

    std::string Text = "PDF417 BARCODE";
    bool TextTooBig = false;
    int ErrorLevel = 3;
    int Options = static_cast<int>(TPDF417Option::AutoErrorLevel);
    int Columns = 0;
    int Rows = 0;
    int RowHeight = 3;
    int ModuleScale = 1;
    // The symbol: dark modules set; no quiet zone.
    TModuleMatrix Bitmap;

    // Encodes Text. A text that does not fit sets TextTooBig and leaves Bitmap
    // as it was; an empty text gives an empty Bitmap.
    void Encode();

    // Bitmap stretched by ModuleScale and RowHeight.
    const TModuleMatrix& ScaledImage();

    // Twice the columns and twice the rows of Bitmap.
    int MatrixWidth() const { return 2 * Bitmap.Columns(); }
    int MatrixHeight() const { return 2 * Bitmap.Rows(); }

    // The codewords of the last successful encoding: data, padding and checks.
    const std::vector<int>& Codewords() const { return codewords_; }
    int Level() const { return level_; }
    int DataColumns() const { return dataColumns_; }

private:
    bool HasOption(TPDF417Option option) const { return (Options & static_cast<int>(option)) != 0; }

    TModuleMatrix scaledImage_;
    std::vector<int> codewords_;
    int level_ = 0;
    int dataColumns_ = 0;
};

} // namespace fbarcode
