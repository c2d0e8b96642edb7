#pragma once
// A metafile: drawing recorded on a cairo recording surface of a given frame,
// played back scaled onto any canvas. The frame starts at the origin unless
// given: what is drawn inside it is kept, whatever its coordinates.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"

namespace platform::canvas {

class TVectorTarget;

class TMetafile : public TGraphic {
public:
    TMetafile(int width, int height);
    // A frame anywhere in the recording's coordinates.
    explicit TMetafile(const TRect& frame);
    TMetafile(const TMetafile& other);
    TMetafile& operator=(const TMetafile&) = delete;
    ~TMetafile() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::string ClassName() const override { return "TMetafile"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
    // Plays the recording back scaled from its frame onto the rectangle.
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    TRect Frame() const { return {left_, top_, left_ + width_, top_ + height_}; }

    cairo_surface_t* Surface() const { return surface_; }

private:
    void DrawAsPixels(TVectorTarget& target, const TXForm& matrix, const TRect& rect) const;

    int left_ = 0;
    int top_ = 0;
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

// A canvas that records into a metafile; a vector target, so pen modes that
// combine with what lies beneath are recorded as copy. Where the recording
// is made for a target of known resolution, the canvas knows how many device
// pixels a unit of it is shown as at last, so that pictures need no more
// pixels than that (0: not known).
class TMetafileCanvas : public TCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile, double shownScale = 0);
    double ShownScale() const { return shownScale_; }

private:
    double shownScale_;
};

} // namespace platform::canvas
