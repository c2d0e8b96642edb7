/*
 * Records each drawing call of a vector target as a command that holds its own copies of paths,
 * dashes, text and positions, so nothing depends on the caller's buffers once a call returns.
 * PlayBack later replays the commands in order onto another target. Each command's transform is
 * combined with a frame that scales the recording's width and height onto a rectangle, and all
 * drawing happens inside a clip to that rectangle. Image surfaces are held by a cairo reference
 * from recording until destruction, while deferred images keep only their picture source.
 */
#include "platform/canvas/VectorRecording.h"

#include <cairo.h>

namespace platform::canvas {

namespace {

// Lends a stored path to a target without copying it. The const_cast only fits cairo_path_t's
// non-const pointer, and num_data counts every path data entry, headers and points alike.
cairo_path_t AsPath(const std::vector<cairo_path_data_t>& data) {
    return {CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(data.data()), static_cast<int>(data.size())};
}

} // namespace

// Drops the reference that Image took on each recorded surface. Every other command owns its data
// by value.
TVectorRecording::~TVectorRecording() {
    for (const TCommand& command : commands_)
        if (const auto* image = std::get_if<TImage>(&command))
            cairo_surface_destroy(image->Surface);
}

TVectorRecording::TPath TVectorRecording::CopyPath(const cairo_path_t& path) {
    // All num_data entries are copied, so the caller may free its path after the call.
    return TPath(path.data, path.data + path.num_data);
}

void TVectorRecording::Fill(const cairo_path_t& path, const TXForm& matrix, bool evenOdd, TColor color,
                            TBrushStyle style) {
    commands_.emplace_back(TFill{CopyPath(path), matrix, evenOdd, color, style});
}

void TVectorRecording::Stroke(const cairo_path_t& path, const TXForm& matrix, const TStrokeStyle& style) {
    // The dash span points into the caller's memory, so its values are copied into Dash and the
    // stored style's span is emptied. PlayBack points the span back at Dash.
    TStroke stroke{CopyPath(path), matrix, style, {style.Dash.begin(), style.Dash.end()}};
    stroke.Style.Dash = {};
    commands_.emplace_back(std::move(stroke));
}

void TVectorRecording::Glyphs(const TGlyphRun& run, const TXForm& matrix) {
    // The face is stored by value and the text and positions are copied, since the run only views
    // them.
    commands_.emplace_back(TText{*run.Face,
                                 std::string(run.Text),
                                 {run.Positions.begin(), run.Positions.end()},
                                 run.Baseline,
                                 run.Color,
                                 matrix});
}

void TVectorRecording::Image(cairo_surface_t* surface, const TRect& rect, const TXForm& matrix) {
    // The added reference keeps the surface alive after the caller lets go of it, until the
    // destructor.
    commands_.emplace_back(TImage{cairo_surface_reference(surface), rect, matrix});
}

void TVectorRecording::DeferredImage(const TPictureSource& source, const TRect& rect, const TXForm& matrix) {
    commands_.emplace_back(TDeferredImage{source, rect, matrix});
}

void TVectorRecording::PushClip(const cairo_path_t& path, const TXForm& matrix) {
    commands_.emplace_back(TClip{CopyPath(path), matrix});
}

void TVectorRecording::PopClip() {
    commands_.emplace_back(TUnclip{});
}

void TVectorRecording::PlayBack(TVectorTarget& target, int width, int height, const TRect& rect) const {
    if (width <= 0 || height <= 0)
        return;
    // The frame scales the recording's size onto rect and moves it to rect's corner. For example,
    // width 100 and height 50 over a rect from (10, 20) to (210, 120) give scales 2 and 2 with
    // offsets 10 and 20.
    const TXForm frame{static_cast<double>(rect.Width()) / width,
                       0,
                       0,
                       static_cast<double>(rect.Height()) / height,
                       static_cast<double>(rect.Left),
                       static_cast<double>(rect.Top)};
    // What lies outside the frame is cut off, as a metafile's frame does.
    std::vector<cairo_path_data_t> bounds(9);
    // Each call writes one header entry of length 2 and its point entry. The four corners fill
    // entries 0 to 7 and the close-path header takes entry 8, hence 9 entries.
    auto point = [&](std::size_t at, cairo_path_data_type_t type, double x, double y) {
        bounds[at].header = {type, 2};
        bounds[at + 1].point = {x, y};
    };
    point(0, CAIRO_PATH_MOVE_TO, rect.Left, rect.Top);
    point(2, CAIRO_PATH_LINE_TO, rect.Right, rect.Top);
    point(4, CAIRO_PATH_LINE_TO, rect.Right, rect.Bottom);
    point(6, CAIRO_PATH_LINE_TO, rect.Left, rect.Bottom);
    bounds[8].header = {CAIRO_PATH_CLOSE_PATH, 1};
    // The frame clip is already in the target's device space, hence the identity transform.
    target.PushClip(AsPath(bounds), TXForm{});

    // Clips left open by a drawing that failed halfway are closed here.
    int depth = 0;
    for (const TCommand& command : commands_) {
        if (const auto* fill = std::get_if<TFill>(&command)) {
            target.Fill(AsPath(fill->Path), Compose(fill->Matrix, frame), fill->EvenOdd, fill->Color,
                        fill->Style);
        } else if (const auto* stroke = std::get_if<TStroke>(&command)) {
            // The dash span is rebuilt from the stored copy, which stays valid for the whole call.
            TStrokeStyle style = stroke->Style;
            style.Dash = stroke->Dash;
            target.Stroke(AsPath(stroke->Path), Compose(stroke->Matrix, frame), style);
        } else if (const auto* text = std::get_if<TText>(&command)) {
            target.Glyphs({&text->Face, text->Text, text->Positions, text->Baseline, text->Color},
                          Compose(text->Matrix, frame));
        } else if (const auto* image = std::get_if<TImage>(&command)) {
            target.Image(image->Surface, image->Rect, Compose(image->Matrix, frame));
        } else if (const auto* deferred = std::get_if<TDeferredImage>(&command)) {
            target.DeferredImage(deferred->Source, deferred->Rect, Compose(deferred->Matrix, frame));
        } else if (const auto* clip = std::get_if<TClip>(&command)) {
            target.PushClip(AsPath(clip->Path), Compose(clip->Matrix, frame));
            ++depth;
        } else if (depth > 0) {
            target.PopClip();
            --depth;
        }
    }
    // This runs depth + 1 times: once per recorded clip still open, then once for the frame clip.
    for (; depth >= 0; --depth)
        target.PopClip();
}

} // namespace platform::canvas
