/*
 * Implements recording pages into metafiles and drawing them on a target, plus a guard for the
 * view's scroll positions and the progress range. DrawPage works out how many device pixels a page
 * unit covers and passes that to Record. Record makes a fresh metafile and draws each layer that
 * passes ReachesOutput at offset zero. The returned metafile belongs to the recorder, and the next
 * Record call replaces it.
 */
#include "pageengine/outputs/PageOutput.h"

#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerOutput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pageengine {

TPageRecorder::TPageRecorder(int frameWidth, int frameHeight)
    : frameWidth_(frameWidth), frameHeight_(frameHeight) {}

const platform::canvas::TMetafile& TPageRecorder::Record(const TLayerList& page, double shownScale) {
    // A recording surface only ever adds, so every page starts a new one.
    metafile_ = std::make_unique<platform::canvas::TMetafile>(frameWidth_, frameHeight_);
    platform::canvas::TMetafileCanvas canvas(*metafile_, shownScale);
    for (const auto& layer : page)
        if (ReachesOutput(*layer))
            layer->DrawLayer(canvas, 0, 0, 0);
    return *metafile_;
}

void TPageRecorder::DrawPage(const TLayerList& page, platform::canvas::TCanvas& target,
                             const platform::canvas::TRect& rect) {
    // The device pixels a page unit covers on the target, the larger way.
    const platform::canvas::TXForm m = target.CurrentMatrix();
    // The scale is the rectangle's size over the frame's size, times the length of the matrix row.
    // A 2x scale drawing a 1000-unit frame into a 500-unit rectangle gives 1. The max with 1 keeps
    // a zero frame from dividing by zero.
    const double across = std::abs(rect.Width()) * std::hypot(m.M11, m.M12) / std::max(frameWidth_, 1);
    const double down = std::abs(rect.Height()) * std::hypot(m.M21, m.M22) / std::max(frameHeight_, 1);
    target.StretchDraw(rect, Record(page, std::max(across, down)));
}

TScrollPositionsAtOrigin::TScrollPositionsAtOrigin(TZorvPaintBox& box)
    : box_(box), horizontal_(box.HorizontalScrollPos), vertical_(box.VerticalScrollPos) {
    box_.HorizontalScrollPos = 0;
    box_.VerticalScrollPos = 0;
}

TScrollPositionsAtOrigin::~TScrollPositionsAtOrigin() {
    box_.HorizontalScrollPos = horizontal_;
    box_.VerticalScrollPos = vertical_;
}

int ProgressSpan(int fromPage, int toPage) {
    // The difference is taken in long long and then clamped. For example, 2147483647 minus -1 does
    // not wrap and comes back as 2147483647.
    const long long span = static_cast<long long>(toPage) - fromPage;
    return static_cast<int>(
        std::clamp<long long>(span, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace pageengine
