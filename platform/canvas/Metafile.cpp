/*
 * Records drawing on a cairo recording surface bounded by the metafile's frame, and plays it back
 * in one of two ways. On a cairo canvas it replays as vectors scaled from the frame onto the
 * destination rectangle. On a vector target it is first rendered to an image at the device's
 * scale. Copying replays the source recording into a fresh one with the same frame, and the
 * destructor releases the surface.
 */
#include "platform/canvas/Metafile.h"

#include "platform/canvas/VectorTarget.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace platform::canvas {

namespace {

cairo_surface_t* NewRecording(int left, int top, int width, int height) {
    // Negative sizes become zero extents, an empty recording.
    const cairo_rectangle_t extents{static_cast<double>(left), static_cast<double>(top),
                                    static_cast<double>(std::max(0, width)),
                                    static_cast<double>(std::max(0, height))};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

// A vector target takes a metafile as pixels at the device's resolution, no
// more than this many.
constexpr double maxTargetPixels = 16e6;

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
    // An empty frame draws nothing, which also keeps the scale below from dividing by zero.
    if (width_ <= 0 || height_ <= 0)
        return;
    if (TVectorTarget* target = canvas.VectorTarget()) {
        DrawAsPixels(*target, canvas.CurrentMatrix(), rect);
        return;
    }
    cairo_t* cr = canvas.Handle();
    cairo_save(cr);
    // Read in reverse: frame point (left_, top_) lands on (rect.Left, rect.Top). A 100 x 50 frame
    // drawn into 200 x 100 scales by 2, so frame point (left_ + 10, top_ + 5) lands at (Left + 20,
    // Top + 10).
    cairo_translate(cr, rect.Left, rect.Top);
    cairo_scale(cr, static_cast<double>(rect.Width()) / width_, static_cast<double>(rect.Height()) / height_);
    cairo_translate(cr, -left_, -top_);
    cairo_rectangle(cr, left_, top_, width_, height_);
    // Drawing recorded outside the frame is not shown.
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void TMetafile::DrawAsPixels(TVectorTarget& target, const TXForm& matrix, const TRect& rect) const {
    // The lengths of the matrix's axes are device pixels per canvas unit.
    const double sx = std::hypot(matrix.M11, matrix.M12), sy = std::hypot(matrix.M21, matrix.M22);
    double w = std::ceil(std::abs(rect.Width()) * sx), h = std::ceil(std::abs(rect.Height()) * sy);
    // Written as a negation so a NaN size is rejected too.
    if (!(w >= 1 && h >= 1))
        return;
    if (w * h > maxTargetPixels) {
        // The shrink keeps the aspect ratio: 8000 x 4000 is 32e6 pixels, and a factor of √0.5
        // gives 5656 x 2828, just under the limit.
        const double shrink = std::sqrt(maxTargetPixels / (w * h));
        w = std::max(1.0, std::floor(w * shrink));
        h = std::max(1.0, std::floor(h * shrink));
    }
    cairo_surface_t* pixels =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = cairo_create(pixels);
    // Only the frame is mapped onto the pixel grid; the target places the image through rect and
    // matrix.
    cairo_scale(cr, w / width_, h / height_);
    cairo_translate(cr, -left_, -top_);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
    // Only a surface that was created successfully reaches the target; otherwise the picture is
    // dropped.
    if (cairo_surface_status(pixels) == CAIRO_STATUS_SUCCESS)
        target.Image(pixels, rect, matrix);
    cairo_surface_destroy(pixels);
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, double shownScale)
    : TCanvas(metafile.Surface(), false), shownScale_(shownScale) {}

} // namespace platform::canvas
