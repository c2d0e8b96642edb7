// The painter's two-dimensional types handed to their encoders.
#include "fbarcode/TwoDimensional.h"

#include "fbarcode/datamatrix/IecDataMatrix.h"
#include "fbarcode/ecc200/Datamatrix.h"
#include "fbarcode/pdf417/PDFLibraryPDF417.h"

namespace fbarcode {

TModuleMatrix EncodeIecDataMatrix(const std::string& data, int encodation,
                                  const core::TMessageEvent& onMessage) {
    TIecDataMatrix front;
    front.OnMessage = onMessage;
    front.Build(data, 0, 0, static_cast<unsigned char>(encodation), "");
    front.MakeBitmap();
    return std::move(front.Bitmap);
}

TModuleMatrix EncodeEcc200DataMatrix(const std::string& data) {
    TDatamatrix symbol;
    symbol.Code = data;
    symbol.ProcessTilde = true;
    symbol.Margin = 0;
    symbol.PixelsDot = 1;
    symbol.rebuild = true;
    symbol.paintBarcode();
    // Nothing to draw when the data is empty or too long for every format.
    return symbol.Matrix();
}

TModuleMatrix EncodePdf417(const std::string& data) {
    TPDF417Matrix encoder;
    encoder.Text = data;
    encoder.Encode();
    if (encoder.TextTooBig) {
        return {};
    }
    return std::move(encoder.Bitmap);
}

} // namespace fbarcode
