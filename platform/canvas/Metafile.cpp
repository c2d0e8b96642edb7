#include "platform/canvas/Metafile.h"

#include <algorithm>
#include <cairo.h>

namespace platform::canvas {

namespace {

cairo_surface_t* NewRecording(int left, int top, int width, int height) {
    const cairo_rectangle_t extents{static_cast<double>(left), static_cast<double>(top),
                                    static_cast<double>(std::max(0, width)),
                                    static_cast<double>(std::max(0, height))};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

} // namespace

TMetafile::TMetafile(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), surface_(NewRecording(0, 0, width, height)) {}

TMetafile::TMetafile(const TRect& frame)
    : left_(frame.Left), top_(frame.Top), width_(std::max(0, frame.Width())),
      height_(std::max(0, frame.Height())), surface_(NewRecording(left_, top_, width_, height_)) {}

TMetafile::TMetafile(const TMetafile& other)
    : TGraphic(), left_(other.left_), top_(other.top_), width_(other.width_), height_(other.height_),
      surface_(NewRecording(left_, top_, width_, height_)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_surface(cr, other.surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

TMetafile::~TMetafile() {
    cairo_surface_destroy(surface_);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    if (width_ <= 0 || height_ <= 0)
        return;
    cairo_t* cr = canvas.Handle();
    cairo_save(cr);
    cairo_translate(cr, rect.Left, rect.Top);
    cairo_scale(cr, static_cast<double>(rect.Width()) / width_, static_cast<double>(rect.Height()) / height_);
    cairo_translate(cr, -left_, -top_);
    cairo_rectangle(cr, left_, top_, width_, height_);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : TCanvas(metafile.Surface(), false) {}

} // namespace platform::canvas
