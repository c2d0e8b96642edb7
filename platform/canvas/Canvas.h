#pragma once
// A drawing surface with the class library's state and rules, on cairo.
//
// Rules kept: filled shapes leave out their right and bottom edge, LineTo
// leaves out its end point, a hatch is an 8 x 8 pattern in the brush colour
// aligned to the device, the clear brush fills nothing, text is drawn on a
// brush-coloured cell when the brush is solid. Pen modes that ignore what lies
// beneath are exact everywhere; those that combine with it are exact on
// bitmaps (raster targets) and drawn as copy elsewhere.
#include "platform/canvas/Brush.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/canvas/Types.h"

#include <span>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::canvas {

class TGraphic;
class TVectorTarget;

// x' = x * M11 + y * M21 + Dx; y' = x * M12 + y * M22 + Dy.
struct TXForm {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
};

// first, then then: x' = then(first(x)).
TXForm Compose(const TXForm& first, const TXForm& then);

enum class TWorldTransformMode { Identity = 1, LeftMultiply = 2, RightMultiply = 3 };

class TCanvas {
public:
    // Draws on a cairo surface; `raster` says whether the surface holds
    // pixels the combining pen modes can read. The surface is referenced.
    TCanvas(cairo_surface_t* surface, bool raster);
    // Draws on a vector target of width x height device units; the target
    // is not owned and outlives the canvas.
    TCanvas(TVectorTarget& target, int width, int height);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }
    void SetBrush(const TBrush& brush) { brush_.Assign(brush); }
    void SetFont(const TFont& font) { font_.Assign(font); }

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    void Polyline(std::span<const TPoint> points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // The part of the ellipse in the box from the ray through (x3, y3) to the
    // ray through (x4, y4), counter-clockwise as seen on the page.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Polygon(std::span<const TPoint> points);

    // Text with its cell's top-left corner at (x, y), turned about that corner
    // by the font's escapement.
    void TextOut(int x, int y, std::string_view text);
    // The same, clipped to the rectangle.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    TSize TextExtent(std::string_view text) const { return platform::canvas::TextExtent(font_, text); }
    int TextWidth(std::string_view text) const { return TextExtent(text).Cx; }
    int TextHeight(std::string_view text) const { return TextExtent(text).Cy; }
    TTextMetric TextMetrics() const { return GetTextMetrics(font_); }

    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& r, const TGraphic& graphic);

    // World transform applied to every coordinate before the device's own.
    void SetWorldTransform(const TXForm& xform);
    void ModifyWorldTransform(const TXForm& xform, TWorldTransformMode mode);
    TXForm WorldTransform() const { return world_; }

    // Pixel access; raster canvases only (others answer white and ignore).
    virtual TColor Pixel(int x, int y) const;
    virtual void SetPixel(int x, int y, TColor color);

    bool IsRaster() const { return raster_; }
    // The target this canvas writes to instead of cairo; null on cairo.
    TVectorTarget* VectorTarget() const { return target_; }
    // Cairo's current matrix: user space to the canvas's device space.
    TXForm CurrentMatrix() const;
    // From now on text and pictures are measured as ever but not drawn: for
    // a pass that wants only what painting leaves behind, such as the width
    // a text layer measured.
    void MeasureOnly() { measureOnly_ = true; }
    bool MeasuresOnly() const { return measureOnly_; }
    cairo_t* Handle() const { return cr_; }
    // Saves and restores the cairo state around foreign drawing.
    void Lock();
    void Unlock();

protected:
    void ApplyMatrix();
    cairo_surface_t* Surface() const { return surface_; }

private:
    enum class Paint { Pen, Brush };
    // The colour a pen or brush paints in the mode; -1 when it paints nothing.
    long long PaintColor(Paint what, TPenMode mode) const;
    bool SetSource(Paint what, TPenMode mode);
    void FillCurrentPath(bool evenOdd);
    void FillCurrentPath(bool evenOdd, TPenMode mode);
    void StrokeCurrentPath();
    void Combine(bool stroke, bool evenOdd, TPenMode mode);
    // Fills the current path in one colour, on cairo or the vector target.
    void FillPathWith(TColor color);
    void DrawText(int x, int y, std::string_view text, const TRect* clip);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    bool raster_;
    TVectorTarget* target_ = nullptr;
    bool measureOnly_ = false;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
    TXForm world_;
};

} // namespace platform::canvas
