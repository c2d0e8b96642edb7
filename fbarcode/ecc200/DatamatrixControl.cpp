// The ECC200 control on a form or a report: its painting stretched over the
// control or at its own size, and its printing on the printer's canvas.
#include "fbarcode/ecc200/Datamatrix.h"
#include "platform/canvas/Bitmap.h"

#include <algorithm>

namespace fbarcode {

using platform::canvas::TBitmap;
using platform::canvas::TCanvas;

void TDatamatrix::paintBarcodeAutoSize(TCanvas& canvas) {
    // A first painting tells the bounds of the modules; the second, on a
    // bitmap one margin larger, gives the symbol a margin on all four sides.
    TBitmap scratch(100, 100);
    paintBarcode(&scratch.Canvas());
    TBitmap symbol(std::max(0, CurrentX() + Margin), std::max(0, CurrentY() + Margin));
    paintBarcode(&symbol.Canvas());
    canvas.Brush().SetColor(BackColor);
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
    canvas.FillRect({0, 0, Width, Height});
    canvas.StretchDraw({0, 0, Width, Height}, symbol);
}

void TDatamatrix::Paint(TCanvas& canvas) {
    if (AutoFit) {
        paintBarcodeAutoSize(canvas);
        return;
    }
    TBitmap control(std::max(0, Width), std::max(0, Height));
    paintBarcode(&control.Canvas());
    canvas.Draw(0, 0, control);
}

void TDatamatrix::Print(TCanvas& printerCanvas, int left, int top, int ofsX, int ofsY) {
    struct TOffsetsBack {
        TDatamatrix& symbol;
        ~TOffsetsBack() {
            symbol.offsetX = 0;
            symbol.offsetY = 0;
        }
    } back{*this};
    offsetX = left + ofsX;
    offsetY = top + ofsY;
    rebuild = true;
    paintBarcode(&printerCanvas);
}

} // namespace fbarcode
