#pragma once
// Page output through metafiles, shared by the operations that put pages on
// a raster or a printer: each page's visible printable layers are recorded at
// their page coordinates into a metafile framed by one size (the current
// page's, for the whole output) and the metafile is stretched over the
// target. A page larger than the frame loses what lies beyond it; a smaller
// one leaves the rest empty.
#include "platform/canvas/Metafile.h"
#include "platform/canvas/Types.h"

#include <memory>

namespace pageengine {

class TLayerList;
class TZorvPaintBox;

class TPageRecorder {
public:
    TPageRecorder(int frameWidth, int frameHeight);

    // Records the page afresh, dropping what an earlier page recorded, for a
    // target showing a page unit as that many device pixels (0: not known).
    // A layer that fails to draw passes its failure on.
    const platform::canvas::TMetafile& Record(const TLayerList& page, double shownScale = 0);
    // Records the page and stretches it over the rectangle of the target.
    void DrawPage(const TLayerList& page, platform::canvas::TCanvas& target,
                  const platform::canvas::TRect& rect);

private:
    int frameWidth_;
    int frameHeight_;
    std::unique_ptr<platform::canvas::TMetafile> metafile_;
};

// Sets the view's scroll positions to 0 while pages are drawn, so layers land
// at their page coordinates, and puts them back however the output ends.
class TScrollPositionsAtOrigin {
public:
    explicit TScrollPositionsAtOrigin(TZorvPaintBox& box);
    ~TScrollPositionsAtOrigin();
    TScrollPositionsAtOrigin(const TScrollPositionsAtOrigin&) = delete;
    TScrollPositionsAtOrigin& operator=(const TScrollPositionsAtOrigin&) = delete;

private:
    TZorvPaintBox& box_;
    int horizontal_;
    int vertical_;
};

// The progress maximum of an output over a page range: toPage - fromPage,
// kept inside the int range.
int ProgressSpan(int fromPage, int toPage);

} // namespace pageengine
