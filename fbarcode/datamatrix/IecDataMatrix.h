#pragma once
// The front of the IEC 16022 DataMatrix encoder: takes the text, the wanted
// size and scheme, keeps the symbol as a matrix and hands it over as a module
// picture, one module per pixel.
#include "core/Object.h"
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
    // Receives the two fixed texts of a symbol that cannot be made.
    core::TMessageEvent OnMessage;

    // The messages of a build that made no symbol: the first after the
    // encoder failed, the second when the matrix stayed empty. They are fixed
    // texts, nothing is inserted into them.
    static constexpr const char* kBuildingFailed =
        "throw new DataMatrixException(\"Error building datamtrix: \" + iec16022.ErrorMessage)";
    static constexpr const char* kCreatingFailed =
        "throw new DataMatrixException(\"Error creating DataMatrix\")";

    // Makes the matrix. When no symbol can be made, Matrix stays empty and
    // OnMessage receives kBuildingFailed and then kCreatingFailed.
    void Build(const std::string& text, int width, int height, unsigned char encodingType,
               const std::string& encoding);
    void MakeBitmap();

private:
    void MakeMatrix();
    void Report(const char* message) const;
};

} // namespace fbarcode
