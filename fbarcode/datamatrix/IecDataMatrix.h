#pragma once
// The front of the IEC 16022 DataMatrix encoder: takes the text, the wanted
// size and scheme, keeps the symbol as a matrix and hands it over as a module
// picture, one module per pixel.
#include "fbarcode/ModuleMatrix.h"

#include <string>
#include <vector>

namespace fbarcode {

// The scheme letter of a forced encodation type 1 to 6 (ASCII, C40, Text,
// X12, EDIFACT, Base 256); 0 and values above 6 fail.
char SchemeLetter(int encodingType);

class TIecDataMatrix {
public:
    std::vector<unsigned char> Data;
    int SymbolWidth = 0;
    int SymbolHeight = 0;
    // Matrix[x][y]: 1 for a dark module; x from the left, y from the bottom.
    std::vector<std::vector<unsigned char>> Matrix;
    // The symbol upright, row 0 at the top, without quiet zone.
    TModuleMatrix Bitmap;
    unsigned char EncodingType = 0;
    std::string Encoding;

    // Makes the matrix; fails with DataMatrixException when no symbol can be made.
    void Build(const std::string& text, int width, int height, unsigned char encodingType,
               const std::string& encoding);
    void MakeBitmap();

private:
    void MakeMatrix();
};

} // namespace fbarcode
