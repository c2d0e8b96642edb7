// Drawing of the painter: the elements of a linear symbol as turned, filled
// quadrilaterals, the module grids of the two-dimensional ones, and the text.
#include "core/Rounding.h"
#include "fbarcode/Barcode.h"
#include "fbarcode/TwoDimensionalDispatch.h"
#include "fbarcode/ecc200/Ecc200Painting.h"
#include "fbarcode/linear/TwoOfFive.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace fbarcode {

namespace {

using platform::canvas::TCanvas;
using platform::canvas::TColor;
using platform::canvas::TPoint;
using platform::canvas::TRect;

// Gives the canvas its font, pen and brush back on every path.
class TCanvasStateKeeper {
public:
    explicit TCanvasStateKeeper(TCanvas& canvas)
        : canvas_(canvas), font_(canvas.Font()), pen_(canvas.Pen()), brush_(canvas.Brush()) {}
    ~TCanvasStateKeeper() {
        canvas_.SetFont(font_);
        canvas_.SetPen(pen_);
        canvas_.SetBrush(brush_);
    }
    TCanvasStateKeeper(const TCanvasStateKeeper&) = delete;
    TCanvasStateKeeper& operator=(const TCanvasStateKeeper&) = delete;

private:
    TCanvas& canvas_;
    platform::canvas::TFont font_;
    platform::canvas::TPen pen_;
    platform::canvas::TBrush brush_;
};

void UsePaint(TCanvas& canvas, TColor color) {
    canvas.Pen().SetColor(color);
    canvas.Brush().SetColor(color);
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
}

int ClampCoordinate(double value) {
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

// The canvas's clipping rectangle in its own coordinates.
TRect ClipRect(TCanvas& canvas) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(canvas.Handle(), &x1, &y1, &x2, &y2);
    return {ClampCoordinate(std::floor(x1)), ClampCoordinate(std::floor(y1)), ClampCoordinate(std::ceil(x2)),
            ClampCoordinate(std::ceil(y2))};
}

// One pixel per module, dark modules black on white.
platform::canvas::TBitmap MatrixBitmap(const TModuleMatrix& matrix) {
    platform::canvas::TBitmap bitmap(matrix.Columns(), matrix.Rows(), platform::canvas::TPixelFormat::pf1bit);
    for (int row = 0; row < matrix.Rows(); ++row)
        for (int column = 0; column < matrix.Columns(); ++column)
            if (matrix.Get(column, row))
                bitmap.SetPixel(column, row, platform::canvas::clBlack);
    return bitmap;
}

// The DataMatrix ECC200 way: the control's painting with one pixel per
// module, no margin and no offsets, over its 200 x 200 background from the
// canvas origin.
void DrawModulesFromOrigin(TCanvas& canvas, const TModuleMatrix& matrix) {
    TEcc200Look look;
    look.PixelsDot = 1;
    look.Margin = 0;
    PaintEcc200Modules(canvas, matrix, look);
}

// An element quadrilateral filled with its outline: every pixel from corner to
// corner, the edges included. Upright and quarter-turned elements are exact
// rectangles; any other angle is drawn as the polygon.
void FillQuad(TCanvas& canvas, const TElementQuad& quad) {
    const auto& p = quad.Corners;
    const bool upright = p[0].X == p[1].X && p[2].X == p[3].X && p[0].Y == p[3].Y && p[1].Y == p[2].Y;
    const bool quarter = p[0].Y == p[1].Y && p[2].Y == p[3].Y && p[0].X == p[3].X && p[1].X == p[2].X;
    if (upright || quarter) {
        const auto [minX, maxX] = std::minmax({p[0].X, p[1].X, p[2].X, p[3].X});
        const auto [minY, maxY] = std::minmax({p[0].Y, p[1].Y, p[2].Y, p[3].Y});
        canvas.FillRect({minX, minY, maxX + 1, maxY + 1});
        return;
    }
    std::array<TPoint, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {p[i].X, p[i].Y};
    canvas.Polygon(corners);
}

} // namespace

void TVekBarcode::DrawBarcode(TCanvas& canvas) {
    const std::string elements = PrepareElements();
    TCanvasStateKeeper keeper(canvas);
    if (IsLinearBarcodeType(typ_))
        DrawElements(canvas, elements);
    else
        DrawTwoDimensional(canvas);
    if (showText_ != bcoNone)
        DrawShownText(canvas);
}

void TVekBarcode::DrawElements(TCanvas& canvas, const std::string& elements) {
    MatrixWidth = 0;
    MatrixHeight = 0;
    const int symbolWidth = Width();
    canvas.Pen().SetWidth(1);
    for (const TElementQuad& quad :
         LayOutElements(elements, classes_, symbolWidth, height_, angle_, left_, top_)) {
        UsePaint(canvas, quad.Kind == TElementKind::Space ? Color : ColorBar);
        FillQuad(canvas, quad);
    }
}

void TVekBarcode::DrawTwoDimensional(TCanvas& canvas) {
    const TTwoDimensionalSymbol symbol = EncodeTwoDimensional(typ_, text_, OnMessage);
    if (symbol.Matrix.Empty())
        return;
    if (symbol.Encoder == TBarcodeEncoder::Ecc200DataMatrix)
        DrawModulesFromOrigin(canvas, symbol.Matrix);
    else
        canvas.StretchDraw(ClipRect(canvas), MatrixBitmap(symbol.Matrix));
    MatrixWidth = symbol.Width;
    MatrixHeight = symbol.Height;
}

void TVekBarcode::DrawShownText(TCanvas& canvas) {
    // The digits the symbol carries: Interleaved 2 of 5 completes an odd
    // count with a leading "0" that Text does not hold.
    const std::string shown = typ_ == bcCode_2_5_interleaved ? linear::Interleaved2of5Digits(text_) : text_;
    canvas.SetFont(showTextFont_);
    canvas.Pen().SetColor(showTextFont_.Color());
    canvas.Brush().SetColor(platform::canvas::clWhite);
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);

    int x = left_;
    switch (showTextPosition_) {
    case stpTopRight:
    case stpBottomRight:
        x = left_ + Width() - canvas.TextWidth(shown);
        break;
    case stpTopCenter:
    case stpBottomCenter:
        x = left_ + core::TruncToInt((Width() - canvas.TextWidth(shown)) / 2.0);
        break;
    default:
        break;
    }
    int y = top_;
    if (showTextPosition_ == stpBottomLeft || showTextPosition_ == stpBottomRight ||
        showTextPosition_ == stpBottomCenter)
        y = top_ + height_ - canvas.TextHeight(shown) + 1;

    if (showText_ == bcoCode || showText_ == bcoBoth)
        canvas.TextOut(x, y, shown);
    if (showText_ == bcoTyp || showText_ == bcoBoth)
        canvas.TextOut(left_, top_ + core::RoundToInt(canvas.Font().Height() * 2.5),
                       BarcodeTypeInfo(typ_).Name);
}

} // namespace fbarcode
