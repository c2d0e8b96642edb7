#include "pageengine/ZorvPaintBox.h"

#include <memory>

namespace pageengine {

TZorvPaintBox::TZorvPaintBox() {
    Pages.Add(std::make_unique<TLayerList>(this, 0));
}

TZorvPaintBox::~TZorvPaintBox() = default;

void TZorvPaintBox::Clear(bool all) {
    HotLayer = -1;
    PressedLayer = -1;
    pageIndex_ = 0;
    FirstVisiblePageIndex = 0;
    Pages.Clear();
    Pages.Add(std::make_unique<TLayerList>(this, 0));
    if (all)
        FontsToEmbed.clear();
    HorizontalScrollPos = 0;
    VerticalScrollPos = 0;
    Repaint();
}

} // namespace pageengine
