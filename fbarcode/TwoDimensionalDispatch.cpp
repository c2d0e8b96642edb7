/*
 * Runs the encoder that a two-dimensional type's table row names and reports the size of the
 * resulting symbol. Both an exception from the encoder and an empty grid give a symbol of zero
 * width and height, so a failure never leaves this function as an exception.
 */
#include "fbarcode/TwoDimensionalDispatch.h"

#include "fbarcode/TwoDimensional.h"

#include <exception>

namespace fbarcode {

namespace {

// Linear types fall through to the final return and get an empty grid.
TModuleMatrix RunEncoder(const TBarcodeTypeInfo& type, const std::string& data,
                         const core::TMessageEvent& onMessage) {
    switch (type.Encoder) {
    case TBarcodeEncoder::IecDataMatrix:
        return EncodeIecDataMatrix(data, type.Encodation, onMessage);
    case TBarcodeEncoder::Ecc200DataMatrix:
        return EncodeEcc200DataMatrix(data);
    case TBarcodeEncoder::Pdf417:
        return EncodePdf417(data);
    case TBarcodeEncoder::Linear:
        break;
    }
    return {};
}

} // namespace

TTwoDimensionalSymbol EncodeTwoDimensional(TBarcodeType type, const std::string& data,
                                           const core::TMessageEvent& onMessage) {
    if (!IsTwoDimensionalBarcodeType(type))
        return {TBarcodeEncoder::Linear, {}, 0, 0};
    const TBarcodeTypeInfo& info = BarcodeTypeInfo(type);
    TTwoDimensionalSymbol symbol{info.Encoder, {}, 0, 0};
    // The painter draws nothing for a symbol its encoder could not make.
    try {
        symbol.Matrix = RunEncoder(info, data, onMessage);
    } catch (const std::exception&) {
        return symbol;
    }
    if (symbol.Matrix.Empty())
        return symbol;
    // PDF417 doubles both dimensions: a grid of 10 columns and 3 rows is reported as 20 by 6.
    const int scale = symbol.Encoder == TBarcodeEncoder::Pdf417 ? 2 : 1;
    symbol.Width = symbol.Matrix.Columns() * scale;
    symbol.Height = symbol.Matrix.Rows() * scale;
    return symbol;
}

} // namespace fbarcode
