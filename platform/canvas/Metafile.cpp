#include "platform/canvas/Metafile.h"

#include <algorithm>
#include <cairo.h>

namespace platform::canvas {

namespace {

cairo_surface_t* NewRecording(int width, int height) {
    const cairo_rectangle_t extents{0, 0, static_cast<double>(std::max(0, width)),
                                    static_cast<double>(std::max(0, height))};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

} // namespace

TMetafile::TMetafile(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), surface_(NewRecording(width, height)) {}

TMetafile::TMetafile(const TMetafile& other)
    : TGraphic(), width_(other.width_), height_(other.height_), surface_(NewRecording(width_, height_)) {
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
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : TCanvas(metafile.Surface(), false) {}

} // namespace platform::canvas
