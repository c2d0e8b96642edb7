/*
 * Keeps a bitmap's pixels in a cairo image surface at 32 bits per pixel: pf32bit maps to
 * premultiplied ARGB32 and every other format to RGB24. pf1bit is kept as pixels that are only
 * black or white. A canvas is made on first use and rebuilt, keeping pen, brush, font and
 * transform, whenever the surface is replaced. New surfaces start white, and resizing keeps what
 * fits of the old picture. Canvas, the writable ScanLine, SetPixel, PixelsChanged and any resize
 * clear the cached file data. Direct pixel writes must be followed by PixelsChanged so cairo sees
 * them.
 */
#include "platform/canvas/Bitmap.h"

#include "core/Exception.h"
#include "platform/canvas/VectorTarget.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

namespace platform::canvas {

namespace {

// Refuses sizes no page or picture of the system comes near.
constexpr long long maxPixels = 400LL * 1000 * 1000;

cairo_format_t SurfaceFormat(TPixelFormat format) {
    return format == TPixelFormat::pf32bit ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

cairo_surface_t* NewWhiteSurface(int width, int height, TPixelFormat format) {
    // An empty size gives no surface rather than an error.
    if (width <= 0 || height <= 0)
        return nullptr;
    // The product is taken in long long, so large dimensions cannot overflow before the check;
    // 20000 × 20000 passes, while 20001 × 20000 throws.
    if (static_cast<long long>(width) * height > maxPixels)
        throw core::Exception("Bitmap too large: " + std::to_string(width) + " x " + std::to_string(height));
    cairo_surface_t* surface = cairo_image_surface_create(SurfaceFormat(format), width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw core::Exception("Out of memory for a bitmap of " + std::to_string(width) + " x " +
                              std::to_string(height));
    }
    cairo_surface_flush(surface);
    // Stride times height covers any row padding. The surface is flushed before the direct write
    // and marked dirty after it, as cairo requires.
    std::memset(cairo_image_surface_get_data(surface), 0xFF,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * height);
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool IsLight(std::uint32_t p) {
    const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Weighted brightness in thousandths against a 128 cut-off. Pure green gives 255·587 = 149685
    // and is light, while pure red gives 255·299 = 76245 and is dark.
    return r * 299 + g * 587 + b * 114 >= 128 * 1000;
}

} // namespace

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format) {
    SetSize(width, height);
}

// Builds through operator=.
TBitmap::TBitmap(const TBitmap& other) : TGraphic() {
    *this = other;
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other)
        return *this;
    // The canvas and surface are dropped first, so SetSize makes a fresh white surface of the
    // other's size instead of keeping this picture. No canvas state is carried over.
    canvas_.reset();
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    format_ = other.format_;
    SetSize(other.width_, other.height_);
    // Copied after SetSize, because SetSize clears the file data.
    fileData_ = other.fileData_;
    if (surface_ && other.surface_) {
        cairo_surface_flush(other.surface_);
        // Same width and cairo format give the same stride, so one block copy moves every row.
        std::memcpy(cairo_image_surface_get_data(surface_), cairo_image_surface_get_data(other.surface_),
                    static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) * height_);
        cairo_surface_mark_dirty(surface_);
    }
    return *this;
}

TBitmap::~TBitmap() {
    // The canvas is released before the surface it draws on.
    canvas_.reset();
    if (surface_)
        cairo_surface_destroy(surface_);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Negative sizes become 0; an unchanged size returns at once and keeps the file data.
    if (width == width_ && height == height_)
        return;
    fileData_.clear();
    cairo_surface_t* surface = NewWhiteSurface(width, height, format_);
    if (surface && surface_) {
        // Keep what fits of the old picture, coverage included.
        cairo_t* cr = cairo_create(surface);
        // SOURCE copies alpha as well, so translucent pixels are not blended onto the new white.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface_, 0, 0);
        cairo_rectangle(cr, 0, 0, width_, height_);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    Replace(surface, width, height);
}

void TBitmap::Replace(cairo_surface_t* surface, int width, int height) {
    // The old canvas is kept only long enough to copy its state; with a null surface, Canvas()
    // makes a 0×0 one so the state still carries over.
    std::unique_ptr<TCanvas> oldCanvas = std::move(canvas_);
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = surface;
    width_ = surface ? width : 0;
    height_ = surface ? height : 0;
    if (oldCanvas) {
        TCanvas& canvas = Canvas();
        canvas.SetPen(oldCanvas->Pen());
        canvas.SetBrush(oldCanvas->Brush());
        canvas.SetFont(oldCanvas->Font());
        canvas.SetWorldTransform(oldCanvas->WorldTransform());
    }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format != format_)
        fileData_.clear();
    // The surface is rebuilt only when the cairo format changes, that is, into or out of pf32bit.
    // The default OVER paint composites translucent pixels onto white.
    if (width_ > 0 && height_ > 0 && SurfaceFormat(format) != cairo_image_surface_get_format(surface_)) {
        // Into or out of coverage: the pixels drawn over white.
        cairo_surface_t* surface = NewWhiteSurface(width_, height_, format);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, surface_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        Replace(surface, width_, height_);
    }
    format_ = format;
    // Switching to pf1bit thresholds the current pixels.
    if (format == TPixelFormat::pf1bit)
        Threshold();
}

void TBitmap::Threshold() {
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = ScanLine(y);
        for (int x = 0; x < width_; ++x)
            row[x] = IsLight(row[x]) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    if (surface_)
        cairo_surface_mark_dirty(surface_);
}

TCanvas& TBitmap::Canvas() {
    fileData_.clear();
    if (!surface_) {
        // A canvas of an empty bitmap draws nowhere.
        surface_ = cairo_image_surface_create(SurfaceFormat(format_), 0, 0);
    }
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(surface_, true);
    return *canvas_;
}

const std::uint32_t* TBitmap::ScanLine(int y) const {
    if (!surface_ || y < 0 || y >= height_)
        throw core::Exception("Scan line index out of range");
    // Flushing puts pending cairo drawing into memory before the pointer is handed out.
    cairo_surface_flush(surface_);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                  static_cast<std::size_t>(y) *
                                                      cairo_image_surface_get_stride(surface_));
}

std::uint32_t* TBitmap::ScanLine(int y) {
    fileData_.clear();
    return const_cast<std::uint32_t*>(static_cast<const TBitmap*>(this)->ScanLine(y));
}

void TBitmap::PixelsChanged() {
    fileData_.clear();
    if (surface_)
        cairo_surface_mark_dirty(surface_);
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clWhite;
    std::uint32_t p = ScanLine(y)[x];
    if (format_ == TPixelFormat::pf1bit)
        return IsLight(p) ? clWhite : clBlack;
    if (format_ == TPixelFormat::pf32bit) {
        // Multiplied colour over white: each channel gains what is not covered.
        const std::uint32_t uncovered = 0xFF - (p >> 24);
        p += uncovered * 0x010101u;
    }
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    fileData_.clear();
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    color = ColorToRGB(color);
    std::uint32_t p = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    if (format_ == TPixelFormat::pf1bit)
        p = IsLight(p) ? 0xFFFFFF : 0;
    // Stored opaque, so the pixel is valid premultiplied ARGB as well as RGB24.
    ScanLine(y)[x] = 0xFF000000u | p;
    cairo_surface_mark_dirty(surface_);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    DrawSurface(canvas, surface_, width_, height_, rect);
}

void DrawSurface(TCanvas& canvas, cairo_surface_t* surface, int width, int height, const TRect& rect) {
    if (!surface || width <= 0 || height <= 0)
        return;
    // A vector target receives the surface itself with the current matrix instead of rasterised
    // pixels.
    if (TVectorTarget* target = canvas.VectorTarget()) {
        target->Image(surface, rect, canvas.CurrentMatrix());
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    PaintImagePattern(canvas, pattern, width, height, rect);
    cairo_pattern_destroy(pattern);
}

void TVectorTarget::DeferredImage(const TPictureSource& source, const TRect& rect, const TXForm& matrix) {
    // Nothing is drawn when the source yields no pixels.
    if (const auto bitmap = source.Pixels())
        Image(bitmap->Surface(), rect, matrix);
}

void PaintImagePattern(TCanvas& canvas, cairo_pattern_t* pattern, int width, int height, const TRect& rect) {
    if (width <= 0 || height <= 0)
        return;
    cairo_t* cr = canvas.Handle();
    cairo_save(cr);
    // Clips to rect and maps the whole image onto it; 100×50 into a 200×100 rect scales by 2 on
    // each axis. Nearest filtering keeps pixel edges sharp, and save and restore leave the canvas
    // state as it was.
    cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
    cairo_clip(cr);
    cairo_translate(cr, rect.Left, rect.Top);
    cairo_scale(cr, static_cast<double>(rect.Width()) / width, static_cast<double>(rect.Height()) / height);
    cairo_set_source(cr, pattern);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace platform::canvas
