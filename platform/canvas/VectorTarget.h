#pragma once
// A target that writes what a canvas draws in a vector format of its own,
// instead of through cairo: the canvas still builds every path, places every
// glyph and chooses every colour as it does for cairo, and hands the finished
// drawing over here. Coordinates are the canvas's user space; `Matrix` takes
// them to the canvas's device space (its world transform and whatever the
// drawing itself turned or moved).
#include "platform/canvas/Brush.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/TextMeasure.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

typedef struct cairo_path cairo_path_t;

namespace platform::canvas {

class TBitmap;

// Pixels handed over when they are needed: a picture kept as its file's
// bytes decodes them then.
using TPixelSource = std::function<std::shared_ptr<const TBitmap>()>;

// A picture kept as its file's bytes, as a target is handed it: its pixels
// when they are needed, what tells the picture from every other one, and
// its file where that shows what the pixels show.
struct TPictureSource {
    TPixelSource Pixels;
    // The same for every drawing of one picture, copies of it too, and kept
    // alive with the source: a target that writes each picture once knows it
    // by this. Null for a picture known by its pixels only.
    std::shared_ptr<const void> Identity;
    // The picture's JPEG file when it is sound, which a vector format may
    // carry as it came; empty otherwise. Valid while Identity is kept.
    std::string_view Jpeg;
};

struct TStrokeStyle {
    TColor Color = clBlack;
    double Width = 1;
    bool Round = false; // round caps and joins, else butt caps and mitre joins
    std::span<const double> Dash;
};

// Glyphs on one baseline: each character's origin at (Positions[i],
// Baseline), as the measuring function placed it.
struct TGlyphRun {
    const TScaledFace* Face = nullptr;
    std::string_view Text; // Windows-1252
    std::span<const double> Positions;
    double Baseline = 0;
    TColor Color = clBlack;
};

class TVectorTarget {
public:
    virtual ~TVectorTarget() = default;
    // A hatched style fills with its 8 x 8 pattern aligned to device space.
    virtual void Fill(const cairo_path_t& path, const TXForm& matrix, bool evenOdd, TColor color,
                      TBrushStyle style) = 0;
    virtual void Stroke(const cairo_path_t& path, const TXForm& matrix, const TStrokeStyle& style) = 0;
    virtual void Glyphs(const TGlyphRun& run, const TXForm& matrix) = 0;
    // Pixels of a cairo image surface (ARGB32 or RGB24) stretched over the
    // rectangle, pixels repeated rather than blended.
    virtual void Image(cairo_surface_t* surface, const TRect& rect, const TXForm& matrix) = 0;
    // The pixels a source gives, drawn as Image draws them and let go then. A
    // target that keeps what it is given for later keeps the source instead.
    virtual void DeferredImage(const TPictureSource& source, const TRect& rect, const TXForm& matrix);
    // Drawing from now until the matching PopClip is clipped to the path.
    virtual void PushClip(const cairo_path_t& path, const TXForm& matrix) = 0;
    virtual void PopClip() = 0;
};

} // namespace platform::canvas
