#pragma once
// How the ECC200 control paints a module matrix: its rectangle in the back
// colour, then every module as a square of its own.
#include "fbarcode/ModuleMatrix.h"
#include "platform/canvas/Color.h"

namespace platform::canvas {
class TCanvas;
}

namespace fbarcode {

struct TEcc200Look {
    int PixelsDot = 4; // side of a module in pixels
    int Margin = 30;   // from the origin to the first module, left and top
    int OffsetX = 0;   // added to every x
    int OffsetY = 0;   // added to every y
    int Width = 200;   // the control's rectangle
    int Height = 200;
    platform::canvas::TColor BackColor = 0xFFFFFF;
    platform::canvas::TColor BarColor = 0x000000;
};

// Fills the Width x Height rectangle at the offsets (outlined, as a polygon
// with a one-pixel pen) in BackColor, then paints the module in row r and
// column c as the PixelsDot square at (Margin + OffsetX + c x PixelsDot,
// Margin + OffsetY + r x PixelsDot): BarColor when dark, else BackColor.
// Leaves the brush BackColor and the pen red.
void PaintEcc200Modules(platform::canvas::TCanvas& canvas, const TModuleMatrix& matrix,
                        const TEcc200Look& look);

} // namespace fbarcode
