/*
 * Front of the IEC 16022 encoder. Build stores the input and calls MakeMatrix, which forces a
 * scheme list when EncodingType is set, asks IEC16022ecc200 for the grid and copies it into Matrix
 * indexed by column and then row. MakeBitmap then turns Matrix upright into Bitmap.
 */
#include "fbarcode/datamatrix/IecDataMatrix.h"

#include "core/Exception.h"
#include "fbarcode/datamatrix/Iec16022Ecc200.h"

namespace fbarcode {

// Type 1 gives 'A' and 6 gives 'B'; 0 and values outside 1 to 6 throw.
char SchemeLetter(int encodingType) {
    static constexpr char Letters[] = {'A', 'C', 'T', 'X', 'E', 'B'};
    if (encodingType == 0) {
        throw core::Exception("EncodingType not valid");
    }
    if (encodingType < 0 || encodingType > 6) {
        throw core::Exception("Unknown EncodingType");
    }
    return Letters[encodingType - 1];
}

void TIecDataMatrix::Build(const std::string& text, int width, int height, unsigned char encodingType,
                           const std::string& encoding) {
    Data.assign(text.begin(), text.end());
    SymbolWidth = width;
    SymbolHeight = height;
    EncodingType = encodingType;
    Encoding = encoding;
    MakeMatrix();
    // MakeMatrix has already sent kBuildingFailed, so a failure reports both messages in that
    // order.
    if (Matrix.empty()) {
        Report(kCreatingFailed);
    }
}

void TIecDataMatrix::Report(const char* message) const {
    if (OnMessage) {
        OnMessage(message);
    }
}

void TIecDataMatrix::MakeMatrix() {
    Matrix.clear();
    if (EncodingType != 0) {
        // A forced type overwrites Encoding with one letter per data byte.
        Encoding.assign(Data.size(), SchemeLetter(EncodingType));
    }
    IEC16022ecc200 encoder;
    std::vector<unsigned char> grid;
    if (!encoder.MakeSymbol(SymbolWidth, SymbolHeight, Encoding, Data, grid) || grid.empty()) {
        Report(kBuildingFailed);
        return;
    }
    Matrix.assign(static_cast<std::size_t>(SymbolWidth),
                  std::vector<unsigned char>(static_cast<std::size_t>(SymbolHeight)));
    for (int y = 0; y < SymbolHeight; ++y) {
        for (int x = 0; x < SymbolWidth; ++x) {
            // The grid is row-major with SymbolWidth columns, which MakeSymbol may have set
            // through its reference; cell (x, y) is at x + y * SymbolWidth.
            Matrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                grid[static_cast<std::size_t>(x + y * SymbolWidth)];
        }
    }
}

void TIecDataMatrix::MakeBitmap() {
    if (Matrix.empty()) {
        return;
    }
    const int columns = static_cast<int>(Matrix.size());
    const int rows = static_cast<int>(Matrix[0].size());
    Bitmap = TModuleMatrix(columns, rows);
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < columns; ++x) {
            // Bitmap row r is matrix row rows - 1 - r, because Matrix counts rows from the bottom.
            Bitmap.Set(x, r,
                       Matrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(rows - 1 - r)] != 0);
        }
    }
}

} // namespace fbarcode
