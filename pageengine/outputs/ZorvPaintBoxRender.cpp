// The render pass: every visible printable layer painted once on a scratch
// canvas whose drawing is thrown away, so that what layers measure while
// painting (the width and word count of a text line) is current before any
// output reads it. The canvas measures text and pictures as every canvas
// does but draws neither: nothing of it is kept.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerOutput.h"
#include "platform/canvas/Metafile.h"

#include <algorithm>
#include <exception>

namespace pageengine {

void TZorvPaintBox::PaintAllPages() {
    try {
        for (const auto& page : Pages) {
            // A recording per page keeps the memory of a long document flat.
            platform::canvas::TMetafile scratch(std::max(1, page->PageWidth()),
                                                std::max(1, page->PageHeight()));
            platform::canvas::TMetafileCanvas canvas(scratch);
            canvas.MeasureOnly();
            canvas.Lock();
            for (const auto& layer : *page) {
                if (!ReachesOutput(*layer))
                    continue;
                try {
                    layer->DrawLayer(canvas, 0, 0, 0);
                } catch (const std::exception& failure) {
                    DoError("E001 " + FailureText(failure));
                }
            }
            canvas.Unlock();
        }
    } catch (const std::exception& failure) {
        DoError("E002 " + FailureText(failure));
    }
}

} // namespace pageengine
