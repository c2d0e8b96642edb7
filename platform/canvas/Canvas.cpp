/*
 * Implements TCanvas's drawing on cairo. Each shape sets the world transform as cairo's matrix and
 * builds a cairo path. It then hands the path to FillCurrentPath or StrokeCurrentPath, which take
 * one of three routes: Combine for pen modes that read the destination on a raster image surface,
 * handing the path to the vector target, or a plain cairo fill or stroke with a solid or hatched
 * source. A fill or stroke uses up the path, so rectangles, ellipses, round rectangles and
 * polygons build it once for the fill and again for the outline. Pixel access reads and writes the
 * image surface's memory directly.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Hatch.h"
#include "platform/canvas/RasterOp.h"
#include "platform/canvas/VectorTarget.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <vector>

namespace platform::canvas {

namespace {

// Packs a colour into cairo's 0x00RRGGBB pixel layout, e.g. RGB(0x12, 0x34, 0x56) becomes
// 0x123456.
std::uint32_t ToPixel(TColor c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
// Inverse of ToPixel; the top byte is dropped.
TColor FromPixel(std::uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Cairo takes each component as a fraction from 0 to 1.
void SetRgb(cairo_t* cr, TColor c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The colour a pen mode that ignores the destination leaves; -1 for nop.
long long PlainModeColor(TPenMode mode, TColor color) {
    // Modes not listed here, including those that read the destination, resolve to the paint
    // colour itself. A long long lets -1 stand apart from every colour. pmNotCopy inverts each
    // component, e.g. 0x123456 becomes 0xEDCBA9.
    switch (mode) {
    case TPenMode::pmBlack:
        return 0;
    case TPenMode::pmWhite:
        return 0xFFFFFF;
    case TPenMode::pmNop:
        return -1;
    case TPenMode::pmNotCopy:
        return ~color & 0xFFFFFF;
    default:
        return color;
    }
}

cairo_pattern_t* HatchPattern(TBrushStyle style, TColor color, const cairo_matrix_t& deviceMatrix) {
    // Set hatch bits become opaque pixels in the colour and the rest stay fully transparent, so
    // what lies beneath shows between the lines.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    // Flushed before the raw memory is written, and marked dirty afterwards so cairo rereads it.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x)
            row[x] = HatchPixel(style, x, y) ? (0xFF000000u | ToPixel(color)) : 0;
    }
    cairo_surface_mark_dirty(tile);
    // The pattern holds its own reference to the tile, so the tile can be released at once.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    // The tile repeats without end, and nearest filtering keeps its pixels sharp under any scale.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Pattern space is device space, so hatches line up across shapes.
    cairo_pattern_set_matrix(pattern, &deviceMatrix);
    return pattern;
}

// The dashes of a one-pixel pen; none for a solid or wider pen.
std::span<const double> DashPattern(const TPen& pen) {
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    // A width of zero or less counts as one, so it still dashes; any wider pen draws solid.
    if (std::max(1, pen.Width()) != 1)
        return {};
    switch (pen.Style()) {
    case TPenStyle::psDash:
        return dash;
    case TPenStyle::psDot:
        return dot;
    case TPenStyle::psDashDot:
        return dashDot;
    case TPenStyle::psDashDotDot:
        return dashDotDot;
    default:
        return {};
    }
}

void ConfigureStroke(cairo_t* cr, const TPen& pen) {
    // Pens thinner than one pixel are drawn one pixel wide. Wide pens get round ends and joins,
    // one-pixel pens butt ends and miter joins.
    const int width = std::max(1, pen.Width());
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    const std::span<const double> dashes = DashPattern(pen);
    // An empty span switches dashing off.
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
}

// Hands the current path to a vector target and clears it.
template <typename Hand> void HandOverPath(cairo_t* cr, Hand&& hand) {
    // The copy is in the user space of cairo's current matrix, which is why the handlers pass
    // CurrentMatrix along. An empty path is not handed over but is still cleared.
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status == CAIRO_STATUS_SUCCESS && path->num_data > 0)
        hand(*path);
    cairo_path_destroy(path);
    cairo_new_path(cr);
}

// Offset that puts a stroke of the pen's width on whole pixels.
double StrokeOffset(const TPen& pen) {
    // A line at a whole coordinate lies on a pixel edge, so an odd width is moved onto the pixel
    // centre. Width 1 at x = 3 then covers 3 to 4; width 2 stays at 3 and covers 2 to 4.
    return (std::max(1, pen.Width()) % 2) ? 0.5 : 0.0;
}

// Cairo keeps coordinates in 24.8 fixed point: a side beyond about eight
// million pixels would wrap. Sides that far out are moved in to a distance
// no surface reaches, which draws the same.
void ClampFar(int& x1, int& y1, int& x2, int& y2) {
    // 1 << 22 is 4194304, well past any surface side yet inside cairo's range.
    constexpr int far = 1 << 22;
    for (int* v : {&x1, &y1, &x2, &y2})
        *v = std::clamp(*v, -far, far);
}

// Lets callers take b - a as a width that is never negative.
void Normalize(int& a, int& b) {
    if (a > b)
        std::swap(a, b);
}

} // namespace

// The reference keeps the surface alive as long as the canvas. Antialiasing is off so that each
// pixel is either fully covered or not at all.
TCanvas::TCanvas(cairo_surface_t* surface, bool raster)
    : surface_(cairo_surface_reference(surface)), cr_(cairo_create(surface)), raster_(raster) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

TCanvas::TCanvas(TVectorTarget& target, int width, int height)
    : surface_(nullptr), cr_(nullptr), raster_(false), target_(&target) {
    // The recording surface only holds paths while they are built and
    // answers clip extents; nothing is ever drawn on it.
    const cairo_rectangle_t extents{0, 0, static_cast<double>(std::max(0, width)),
                                    static_cast<double>(std::max(0, height))};
    // Negative sizes are treated as zero.
    surface_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

TCanvas::~TCanvas() {
    // The context goes first, since it refers to the surface.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void TCanvas::Lock() {
    // Calls must pair; saves nest.
    cairo_save(cr_);
}
void TCanvas::Unlock() {
    cairo_restore(cr_);
}

// Replaces cairo's whole matrix with the world transform. SetWorldTransform only stores the value,
// so a change takes effect at the next drawing call. M12 maps to cairo's yx and M21 to xy,
// matching x' = x * M11 + y * M21 + Dx.
void TCanvas::ApplyMatrix() {
    cairo_matrix_t m;
    cairo_matrix_init(&m, world_.M11, world_.M12, world_.M21, world_.M22, world_.Dx, world_.Dy);
    cairo_set_matrix(cr_, &m);
}

// Example: a shifts by Dx = 5, b scales by M11 = 2. Then r.Dx = 10 and r.M11 = 2, so x = 1 gives
// 12, the same as (1 + 5) * 2.
TXForm Compose(const TXForm& a, const TXForm& b) {
    TXForm r;
    r.M11 = a.M11 * b.M11 + a.M12 * b.M21;
    r.M12 = a.M11 * b.M12 + a.M12 * b.M22;
    r.M21 = a.M21 * b.M11 + a.M22 * b.M21;
    r.M22 = a.M21 * b.M12 + a.M22 * b.M22;
    r.Dx = a.Dx * b.M11 + a.Dy * b.M21 + b.Dx;
    r.Dy = a.Dx * b.M12 + a.Dy * b.M22 + b.Dy;
    return r;
}

TXForm TCanvas::CurrentMatrix() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Solid fill that ignores the brush style and pen mode; a vector target gets it with the winding
// rule.
void TCanvas::FillPathWith(TColor color) {
    if (target_) {
        HandOverPath(cr_, [&](const cairo_path_t& path) {
            target_->Fill(path, CurrentMatrix(), false, color, TBrushStyle::bsSolid);
        });
        return;
    }
    SetRgb(cr_, color);
    cairo_fill(cr_);
}

void TCanvas::SetWorldTransform(const TXForm& xform) {
    world_ = xform;
}

void TCanvas::ModifyWorldTransform(const TXForm& xform, TWorldTransformMode mode) {
    // Identity ignores xform. LeftMultiply applies xform before the current world transform,
    // RightMultiply after it.
    switch (mode) {
    case TWorldTransformMode::Identity:
        world_ = TXForm{};
        break;
    case TWorldTransformMode::LeftMultiply:
        world_ = Compose(xform, world_);
        break;
    case TWorldTransformMode::RightMultiply:
        world_ = Compose(world_, xform);
        break;
    }
}

long long TCanvas::PaintColor(Paint what, TPenMode mode) const {
    if (what == Paint::Pen)
        return pen_.Style() == TPenStyle::psClear ? -1 : PlainModeColor(mode, ColorToRGB(pen_.Color()));
    return brush_.Style() == TBrushStyle::bsClear ? -1 : PlainModeColor(mode, ColorToRGB(brush_.Color()));
}

// Returns false and leaves the source untouched when nothing would be painted.
bool TCanvas::SetSource(Paint what, TPenMode mode) {
    const long long color = PaintColor(what, mode);
    if (color < 0)
        return false;
    // Pens are always solid. A hatched brush gets a pattern aligned to device space through the
    // current matrix.
    if (what == Paint::Pen || brush_.Style() == TBrushStyle::bsSolid) {
        SetRgb(cr_, static_cast<TColor>(color));
    } else {
        cairo_matrix_t ctm;
        cairo_get_matrix(cr_, &ctm);
        cairo_pattern_t* pattern = HatchPattern(brush_.Style(), static_cast<TColor>(color), ctm);
        cairo_set_source(cr_, pattern);
        cairo_pattern_destroy(pattern);
    }
    return true;
}

// Draws the current path through a mode that reads the destination: the
// path's coverage is rendered into a mask and each covered pixel combined.
void TCanvas::Combine(bool stroke, bool evenOdd, TPenMode mode) {
    // The mask covers the whole surface, one byte of coverage per pixel.
    const int width = cairo_image_surface_get_width(surface_);
    const int height = cairo_image_surface_get_height(surface_);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* mcr = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    // With the same matrix, the copied user-space path lands on the same device pixels as it would
    // on the canvas.
    cairo_set_matrix(mcr, &ctm);
    cairo_set_antialias(mcr, CAIRO_ANTIALIAS_NONE);
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_append_path(mcr, path);
    cairo_path_destroy(path);
    // The path is drawn only into the mask, so it is cleared from the canvas.
    cairo_new_path(cr_);
    TColor color;
    if (stroke) {
        ConfigureStroke(mcr, pen_);
        // Only the mask's alpha matters, so the colour is irrelevant.
        cairo_set_source_rgba(mcr, 0, 0, 0, 1);
        cairo_stroke(mcr);
        color = ColorToRGB(pen_.Color());
    } else {
        cairo_set_fill_rule(mcr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        color = ColorToRGB(brush_.Color());
        if (brush_.Style() == TBrushStyle::bsSolid) {
            cairo_set_source_rgba(mcr, 0, 0, 0, 1);
        } else {
            // The hatch's transparent gaps leave zero in the mask, so only the hatch lines combine
            // with the destination.
            cairo_pattern_t* pattern = HatchPattern(brush_.Style(), clBlack, ctm);
            cairo_set_source(mcr, pattern);
            cairo_pattern_destroy(pattern);
        }
        cairo_fill(mcr);
    }
    cairo_destroy(mcr);
    // Both surfaces are flushed before their raw memory is read. The mark_dirty after the loop
    // tells cairo the destination changed.
    cairo_surface_flush(mask);
    cairo_surface_flush(surface_);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    const int mstride = cairo_image_surface_get_stride(mask);
    unsigned char* d = cairo_image_surface_get_data(surface_);
    const int dstride = cairo_image_surface_get_stride(surface_);
    const std::uint32_t p = ToPixel(color);
    // A mask value of 128 or more counts as covered. The destination's top byte is kept and only
    // its colour goes through ApplyPenMode.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(d + y * dstride);
        for (int x = 0; x < width; ++x)
            if (m[y * mstride + x] >= 128)
                row[x] = (row[x] & 0xFF000000u) | ApplyPenMode(mode, p, row[x] & 0xFFFFFF);
    }
    cairo_surface_mark_dirty(surface_);
    cairo_surface_destroy(mask);
}

void TCanvas::FillCurrentPath(bool evenOdd) {
    FillCurrentPath(evenOdd, pen_.Mode());
}

void TCanvas::FillCurrentPath(bool evenOdd, TPenMode mode) {
    // A clear brush or a nop mode discards the path and draws nothing.
    if (brush_.Style() == TBrushStyle::bsClear || mode == TPenMode::pmNop) {
        cairo_new_path(cr_);
        return;
    }
    // Combining modes are exact only here. On other canvases they fall through and paint the plain
    // colour, as PlainModeColor leaves them.
    if (raster_ && PenModeCombines(mode) && cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
        Combine(false, evenOdd, mode);
        return;
    }
    if (target_) {
        const long long color = PaintColor(Paint::Brush, mode);
        if (color < 0) {
            cairo_new_path(cr_);
            return;
        }
        HandOverPath(cr_, [&](const cairo_path_t& path) {
            target_->Fill(path, CurrentMatrix(), evenOdd, static_cast<TColor>(color), brush_.Style());
        });
        return;
    }
    // The checks above rule out a clear brush and a nop mode, so a source is always set here.
    SetSource(Paint::Brush, mode);
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
}

void TCanvas::StrokeCurrentPath() {
    // Takes the same routes as FillCurrentPath, driven by the pen.
    if (pen_.Style() == TPenStyle::psClear || pen_.Mode() == TPenMode::pmNop) {
        cairo_new_path(cr_);
        return;
    }
    if (raster_ && PenModeCombines(pen_.Mode()) &&
        cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
        Combine(true, false, pen_.Mode());
        return;
    }
    if (target_) {
        const long long color = PaintColor(Paint::Pen, pen_.Mode());
        if (color < 0) {
            cairo_new_path(cr_);
            return;
        }
        const int width = std::max(1, pen_.Width());
        // Mirrors ConfigureStroke: round ends and joins only for pens wider than one pixel, and
        // dashes only for one-pixel pens.
        const TStrokeStyle style{static_cast<TColor>(color), static_cast<double>(width), width > 1,
                                 DashPattern(pen_)};
        HandOverPath(cr_, [&](const cairo_path_t& path) { target_->Stroke(path, CurrentMatrix(), style); });
        return;
    }
    SetSource(Paint::Pen, pen_.Mode());
    ConfigureStroke(cr_, pen_);
    cairo_stroke(cr_);
}

void TCanvas::LineTo(int x, int y) {
    ApplyMatrix();
    const double o = StrokeOffset(pen_);
    // Example: a one-pixel pen from (0, 0) to (4, 0). The offset gives 0.5 to 4.5, and the
    // half-pixel shift back gives 0 to 4 at y = 0.5. Butt ends then cover pixels 0 to 3 and leave
    // out (4, 0).
    double x0 = penPos_.X + o, y0 = penPos_.Y + o, x1 = x + o, y1 = y + o;
    const double len = std::hypot(x1 - x0, y1 - y0);
    // A zero-length line draws nothing but still moves the pen.
    if (len > 0) {
        // Shift the segment back half a pixel: the start pixel is drawn whole
        // and the end point is left out.
        const double dx = (x1 - x0) / len * 0.5, dy = (y1 - y0) / len * 0.5;
        cairo_move_to(cr_, x0 - dx, y0 - dy);
        cairo_line_to(cr_, x1 - dx, y1 - dy);
        StrokeCurrentPath();
    }
    penPos_ = {x, y};
}

// Unlike LineTo, keeps the last point and leaves the pen position where it was.
void TCanvas::Polyline(std::span<const TPoint> points) {
    if (points.empty())
        return;
    ApplyMatrix();
    const double o = StrokeOffset(pen_);
    cairo_move_to(cr_, points[0].X + o, points[0].Y + o);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].X + o, points[i].Y + o);
    StrokeCurrentPath();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Clamping comes first so the widths below stay far inside cairo's range.
    ClampFar(x1, y1, x2, y2);
    Normalize(x1, x2);
    Normalize(y1, y2);
    ApplyMatrix();
    // Sides far apart are measured wide.
    const double l = x1, t = y1, r = x2, b = y2;
    const bool pen = pen_.Style() != TPenStyle::psClear;
    // Without a pen the filled area is one pixel smaller on the right and
    // bottom, as the system draws it.
    const int inset = pen ? 1 : 0;
    if (pen) {
        // The interior fill is one pixel in on each side, so the outline covers the border. E.g.
        // (0, 0, 10, 10) fills pixels 1 to 8, and the stroke through 0.5 to 9.5 covers pixels 0 to
        // 9, leaving out column and row 10.
        if (r - l > 2 && b - t > 2) {
            cairo_rectangle(cr_, l + 1, t + 1, r - l - 2, b - t - 2);
            FillCurrentPath(false);
        }
        const double o = StrokeOffset(pen_);
        cairo_rectangle(cr_, l + o, t + o, r - l - 2 * o, b - t - 2 * o);
        StrokeCurrentPath();
    } else if (r - l > 1 && b - t > 1) {
        cairo_rectangle(cr_, l, t, r - l - 1 + inset, b - t - 1 + inset);
        FillCurrentPath(false);
    }
}

// Fills exactly the pixels from Left to Right - 1 and Top to Bottom - 1, ignoring the pen.
void TCanvas::FillRect(const TRect& r) {
    int x1 = r.Left, x2 = r.Right, y1 = r.Top, y2 = r.Bottom;
    ClampFar(x1, y1, x2, y2);
    Normalize(x1, x2);
    Normalize(y1, y2);
    // A rectangle of zero width or height draws nothing.
    if (x1 == x2 || y1 == y2)
        return;
    ApplyMatrix();
    // The brush alone, in copy mode.
    cairo_rectangle(cr_, x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
    FillCurrentPath(false, TPenMode::pmCopy);
}

void TCanvas::FrameRect(const TRect& r) {
    // Four strips one pixel thick. The sums are taken in long long and clamped, so an edge at the
    // int limit does not overflow.
    const TRect sides[] = {{r.Left, r.Top, r.Right, ClampToInt(r.Top + 1LL)},
                           {r.Left, ClampToInt(r.Bottom - 1LL), r.Right, r.Bottom},
                           {r.Left, r.Top, ClampToInt(r.Left + 1LL), r.Bottom},
                           {ClampToInt(r.Right - 1LL), r.Top, r.Right, r.Bottom}};
    for (const TRect& side : sides)
        FillRect(side);
}

namespace {

// Draws an arc of a unit circle scaled to the radii. The save and restore keep the scale from
// reaching the stroke width. With a zero radius, only a move to the centre is made, and only when
// newPath is set.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double a1, double a2, bool negative,
                 bool newPath) {
    if (rx <= 0 || ry <= 0) {
        if (newPath)
            cairo_move_to(cr, cx, cy);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (newPath)
        cairo_new_sub_path(cr);
    if (negative)
        cairo_arc_negative(cr, 0, 0, 1, a1, a2);
    else
        cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
}

} // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Normalize(x1, x2);
    Normalize(y1, y2);
    ApplyMatrix();
    // Example: the box (0, 0, 10, 10) gives a centre of 5 and radii of 4.5, an outline through 0.5
    // to 9.5 that a one-pixel pen keeps inside pixels 0 to 9.
    const double cx = (0.0 + x1 + x2) / 2.0, cy = (0.0 + y1 + y2) / 2.0;
    const double rx = (0.0 + x2 - x1 - 1) / 2.0, ry = (0.0 + y2 - y1 - 1) / 2.0;
    // Built again for the stroke because the fill uses up the path.
    EllipsePath(cr_, cx, cy, rx, ry, 0, 2 * M_PI, false, true);
    cairo_close_path(cr_);
    FillCurrentPath(false);
    EllipsePath(cr_, cx, cy, rx, ry, 0, 2 * M_PI, false, true);
    cairo_close_path(cr_);
    StrokeCurrentPath();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    Normalize(x1, x2);
    Normalize(y1, y2);
    ApplyMatrix();
    // Edges are moved in half a pixel, as for a one-pixel stroke. Each radius is half the corner
    // size, capped at half the box, e.g. a corner width of 8 gives rx = 4.
    const double l = x1 + 0.5, t = y1 + 0.5, r = x2 - 0.5, b = y2 - 0.5;
    const double rx = std::min(std::abs(cornerWidth) / 2.0, (r - l) / 2),
                 ry = std::min(std::abs(cornerHeight) / 2.0, (b - t) / 2);
    auto path = [&] {
        cairo_new_sub_path(cr_);
        EllipsePath(cr_, r - rx, t + ry, rx, ry, -M_PI / 2, 0, false, false);
        // With a zero radius, the arcs add nothing, so each corner point is added as a straight
        // line.
        if (rx <= 0 || ry <= 0)
            cairo_line_to(cr_, r, t);
        EllipsePath(cr_, r - rx, b - ry, rx, ry, 0, M_PI / 2, false, false);
        if (rx <= 0 || ry <= 0)
            cairo_line_to(cr_, r, b);
        EllipsePath(cr_, l + rx, b - ry, rx, ry, M_PI / 2, M_PI, false, false);
        if (rx <= 0 || ry <= 0)
            cairo_line_to(cr_, l, b);
        EllipsePath(cr_, l + rx, t + ry, rx, ry, M_PI, 1.5 * M_PI, false, false);
        if (rx <= 0 || ry <= 0)
            cairo_line_to(cr_, l, t);
        cairo_close_path(cr_);
    };
    path();
    FillCurrentPath(false);
    path();
    StrokeCurrentPath();
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Normalize(x1, x2);
    Normalize(y1, y2);
    ApplyMatrix();
    const double cx = (0.0 + x1 + x2) / 2.0, cy = (0.0 + y1 + y2) / 2.0;
    const double rx = (0.0 + x2 - x1 - 1) / 2.0, ry = (0.0 + y2 - y1 - 1) / 2.0;
    // An ellipse box of one pixel or less draws no arc.
    if (rx <= 0 || ry <= 0)
        return;
    // The angles are taken after dividing by the radii, so each ray meets the ellipse at its
    // matching point on the unit circle.
    const double a1 = std::atan2((y3 - cy) / ry, (x3 - cx) / rx);
    const double a2 = std::atan2((y4 - cy) / ry, (x4 - cx) / rx);
    // Counter-clockwise on a page whose y grows downward is the decreasing
    // angle in device terms.
    cairo_new_path(cr_);
    // The arc is stroked only, and the pen position stays where it was.
    EllipsePath(cr_, cx, cy, rx, ry, a1, a2, true, true);
    StrokeCurrentPath();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    ApplyMatrix();
    // The fill uses whole coordinates and the even-odd rule; the outline below adds the pen's
    // stroke offset.
    cairo_move_to(cr_, points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].X, points[i].Y);
    cairo_close_path(cr_);
    FillCurrentPath(true);
    const double o = StrokeOffset(pen_);
    cairo_move_to(cr_, points[0].X + o, points[0].Y + o);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].X + o, points[i].Y + o);
    cairo_close_path(cr_);
    StrokeCurrentPath();
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // Natural size; the far corner is summed in long long and clamped.
    StretchDraw({x, y, ClampToInt(static_cast<long long>(x) + graphic.Width()),
                 ClampToInt(static_cast<long long>(y) + graphic.Height())},
                graphic);
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) {
    // Skipped when measuring only, when the graphic is empty or when the rectangle has no area.
    // The save and restore keep the graphic's own state changes from reaching later drawing.
    if (measureOnly_ || graphic.Empty() || r.Width() == 0 || r.Height() == 0)
        return;
    cairo_save(cr_);
    ApplyMatrix();
    graphic.Draw(*this, r);
    cairo_restore(cr_);
}

namespace {

// The pixel of an image surface, or null outside it or on other surfaces.
std::uint32_t* PixelAddress(cairo_surface_t* surface, bool raster, int x, int y) {
    // Only raster canvases over image surfaces give pixel access.
    if (!raster || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return nullptr;
    // Pending cairo drawing must reach memory before a pixel is read or written.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface)) + x;
}

} // namespace

TColor TCanvas::Pixel(int x, int y) const {
    const std::uint32_t* p = PixelAddress(surface_, raster_, x, y);
    // Outside the surface, or on any canvas without pixel access, the answer is white.
    return p ? FromPixel(*p) : clWhite;
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (std::uint32_t* p = PixelAddress(surface_, raster_, x, y)) {
        *p = 0xFF000000u | ToPixel(ColorToRGB(color));
        cairo_surface_mark_dirty(surface_);
    }
}

} // namespace platform::canvas
