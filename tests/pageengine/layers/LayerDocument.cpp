/*
 * Sets up the test document and gives its painted page and its PDF export.
 */
#include "pageengine/layers/LayerDocument.h"

#include "platform/canvas/Bitmap.h"

namespace layertests {

TLayerDocument::TLayerDocument(int pageSide) : side(pageSide) {
    // Every error the box reports is kept, so tests can assert that none occurred or inspect them.
    box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
    box.SetPageDimension(0, side, side);
}

TRgbImage TLayerDocument::Painted(int page) {
    platform::canvas::TBitmap bitmap(side, side);
    for (const auto& layer : box.Page(page))
        layer->DrawLayer(bitmap.Canvas(), 0, 0, 0);
    return FromBitmap(bitmap);
}

std::string TLayerDocument::Export() {
    const auto file = folder / "layers.pdf";
    box.PDF(0, box.PagesCount() - 1, file);
    return file;
}

} // namespace layertests
