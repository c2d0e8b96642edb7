#pragma once
// Renders a module matrix into an 8-bit grey picture with a quiet zone and
// reads it back with decoders written elsewhere (zxing-cpp, libdmtx).
#include "fbarcode/ModuleMatrix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fbarcode::testing {

struct TGreyPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // 0 black, 255 white
};

TGreyPicture RenderGrey(const TModuleMatrix& matrix, int moduleWidth, int moduleHeight, int quietModules);

enum class TSymbology { DataMatrix, Pdf417 };

// The decoded bytes, or nothing when the decoder found no symbol.
std::optional<std::string> DecodeWithZxing(const TModuleMatrix& matrix, TSymbology symbology);
std::optional<std::string> DecodeWithDmtx(const TModuleMatrix& matrix);

// Printable form of a text for failure messages.
std::string Printable(const std::string& text);

} // namespace fbarcode::testing

namespace fbarcode::testing {

// Which decoders must read a DataMatrix symbol: the two disagree only on the
// order of the check codewords in the 144 x 144 symbol.
enum class TDataMatrixReaders { Both, ZxingOnly, DmtxOnly };

// Asserts that the decoders read the symbol back as `expected`.
void ExpectDataMatrixReads(const TModuleMatrix& matrix, const std::string& expected,
                           TDataMatrixReaders readers);

} // namespace fbarcode::testing
