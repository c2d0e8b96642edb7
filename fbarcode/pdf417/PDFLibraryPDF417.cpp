/*
 * Drives PDF417 encoding of Text in this order: compaction into data codewords, choice of error
 * level and shape, padding, length descriptor, Reed-Solomon checks, and finally drawing the rows
 * into Bitmap. Only a successful Encode updates the codewords, level and column count behind the
 * accessors. ScaledImage works from whatever Bitmap holds, so it reflects a new Text only after
 * Encode.
 */
#include "fbarcode/pdf417/PDFLibraryPDF417.h"

#include "fbarcode/pdf417/Pdf417Compaction.h"
#include "fbarcode/pdf417/Pdf417ErrorCorrection.h"
#include "fbarcode/pdf417/Pdf417Rows.h"
#include "fbarcode/pdf417/Pdf417Shape.h"

namespace fbarcode {
namespace {

constexpr std::size_t LongestText = 5420;
constexpr int PadCodeword = 900;

} // namespace

TPDF417Matrix::TPDF417Matrix() {
    // Member initialisers have already run, so this encodes the default Text and options.
    Encode();
}

void TPDF417Matrix::Encode() {
    TextTooBig = false;
    if (Text.empty()) {
        Bitmap = TModuleMatrix();
        return;
    }
    std::optional<std::vector<int>> compacted;
    // A text longer than LongestText bytes skips compaction and is reported as too big.
    if (Text.size() <= LongestText) {
        compacted = CompactPdf417(Text);
    }
    if (!compacted) {
        TextTooBig = true;
        return;
    }
    std::vector<int>& codewords = *compacted;
    const int dataCount = static_cast<int>(codewords.size());

    TPdf417ShapeRequest request;
    request.DataCount = dataCount;
    request.AutoLevel = HasOption(TPDF417Option::AutoErrorLevel);
    request.Level = ErrorLevel;
    request.Columns = Columns;
    request.Rows = Rows;
    const bool fixedColumns = HasOption(TPDF417Option::FixedColumns);
    const bool fixedRows = HasOption(TPDF417Option::FixedRows);
    request.Mode = fixedColumns && fixedRows ? TPdf417ShapeMode::FixedRectangle
                   : fixedColumns            ? TPdf417ShapeMode::FixedColumns
                   : fixedRows               ? TPdf417ShapeMode::FixedRows
                                             : TPdf417ShapeMode::AspectRatio;
    const TPdf417Shape shape = ChoosePdf417Shape(request);

    const int withoutChecks = shape.Total - Pdf417CheckCount(shape.Level);
    // Sizes the list to the room left before the checks; any added places hold PadCodeword.
    codewords.resize(static_cast<std::size_t>(withoutChecks), PadCodeword);
    // The length descriptor counts itself, the data and the padding, but not the checks.
    codewords[0] = withoutChecks;
    const std::vector<int> checks = Pdf417CheckCodewords(codewords, shape.Level);
    codewords.insert(codewords.end(), checks.begin(), checks.end());

    Bitmap = DrawPdf417Rows(codewords, shape.Columns, shape.Rows, shape.Level);
    codewords_ = std::move(codewords);
    level_ = shape.Level;
    dataColumns_ = shape.Columns;
}

const TModuleMatrix& TPDF417Matrix::ScaledImage() {
    // Values of zero or below count as 1. With scale 2 and RowHeight 3, a 100 × 10 Bitmap gives
    // 200 × 60, and pixel (5, 13) reads module (2, 2).
    const int scale = ModuleScale > 0 ? ModuleScale : 1;
    const int rowHeight = RowHeight > 0 ? RowHeight : 1;
    scaledImage_ = TModuleMatrix(Bitmap.Columns() * scale, Bitmap.Rows() * rowHeight * scale);
    for (int y = 0; y < scaledImage_.Rows(); ++y) {
        for (int x = 0; x < scaledImage_.Columns(); ++x) {
            scaledImage_.Set(x, y, Bitmap.Get(x / scale, y / (rowHeight * scale)));
        }
    }
    return scaledImage_;
}

} // namespace fbarcode
