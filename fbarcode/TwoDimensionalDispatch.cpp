#include "fbarcode/TwoDimensionalDispatch.h"

#include "fbarcode/TwoDimensional.h"

#include <exception>

namespace fbarcode {

TTwoDimensionalFamily TwoDimensionalFamily(TBarcodeType type) {
    if (type <= bcMatrixIEC16022Binary)
        return TTwoDimensionalFamily::IecDataMatrix;
    if (type <= bcMatrixECC200Auto)
        return TTwoDimensionalFamily::Ecc200DataMatrix;
    return TTwoDimensionalFamily::Pdf417;
}

namespace {

TModuleMatrix RunEncoder(TTwoDimensionalFamily family, TBarcodeType type, const std::string& data,
                         const core::TMessageEvent& onMessage) {
    switch (family) {
    case TTwoDimensionalFamily::IecDataMatrix:
        return EncodeIecDataMatrix(data, static_cast<int>(type) - bcMatrixIEC16022NotDef, onMessage);
    case TTwoDimensionalFamily::Ecc200DataMatrix:
        return EncodeEcc200DataMatrix(data);
    default:
        return EncodePdf417(data);
    }
}

} // namespace

TTwoDimensionalSymbol EncodeTwoDimensional(TBarcodeType type, const std::string& data,
                                           const core::TMessageEvent& onMessage) {
    TTwoDimensionalSymbol symbol{TwoDimensionalFamily(type), {}, 0, 0};
    // The painter draws nothing for a symbol its encoder could not make.
    try {
        symbol.Matrix = RunEncoder(symbol.Family, type, data, onMessage);
    } catch (const std::exception&) {
        return symbol;
    }
    if (symbol.Matrix.Empty())
        return symbol;
    const int scale = symbol.Family == TTwoDimensionalFamily::Pdf417 ? 2 : 1;
    symbol.Width = symbol.Matrix.Columns() * scale;
    symbol.Height = symbol.Matrix.Rows() * scale;
    return symbol;
}

} // namespace fbarcode
