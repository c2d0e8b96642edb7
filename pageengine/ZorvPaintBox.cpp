#include "pageengine/ZorvPaintBox.h"

#include <algorithm>
#include <memory>

namespace pageengine {

TZorvPaintBox::TZorvPaintBox() {
    Pages.Add(std::make_unique<TLayerList>(this, 0));
    MeasureBitmap.SetSize(width_, height_);
    MeasureBitmap.Canvas().Brush().SetStyle(platform::canvas::TBrushStyle::bsClear);
    PageSizeFromPrinter(0);
}

TZorvPaintBox::~TZorvPaintBox() {
    destroying_ = true;
    DragLayers.clear();
    Pages.Clear();
}

void TZorvPaintBox::Clear(bool clearResources) {
    HotLayer = -1;
    PressedLayer = -1;
    pageIndex_ = 0;
    FirstVisiblePageIndex = 0;
    pageDilatation_ = 0;
    Pages.Clear();
    Pages.Add(std::make_unique<TLayerList>(this, 0));
    DragLayers.clear();
    // The fonts to embed come with the template, so they stay for the next
    // document of the same template; only a full clear forgets them.
    if (clearResources) {
        FontsToEmbed.clear();
        Resources.Clear();
    }
    HorzScrollBar.Position = 0;
    VertScrollBar.Position = 0;
    HorizontalScrollPos = 0;
    VerticalScrollPos = 0;
    if (clearResources) {
        PageSizeFromPrinter(0);
    } else {
        // The printer is not asked: the default page size is the base size,
        // so a later dilatation never makes pages of nothing.
        Page(0).BaseWidth = DefaultPageWidth;
        Page(0).BaseHeight = DefaultPageHeight;
    }
    ApplyDefaultPageDimension(0);
    Repaint();
}

int TZorvPaintBox::AddPage() {
    const int index = Pages.Add(std::make_unique<TLayerList>(this, PagesCount()));
    ApplyDefaultPageDimension(index);
    Resize();
    pageIndex_ = index;
    return index;
}

void TZorvPaintBox::SetPageIndex(int index) {
    Page(index);
    pageIndex_ = index;
}

int TZorvPaintBox::LayerIndexOfNamePage(int pageIndex, const std::string& name) const {
    const TLayerList& page = Page(pageIndex);
    for (int i = page.Count() - 1; i >= 0; --i)
        if (page.Items(i).Name == name)
            return i;
    return -1;
}

int TZorvPaintBox::RenameLayer(const std::string& oldName, const std::string& newName) {
    if (LayerIndexOfName(newName) >= 0)
        return -1;
    const int index = LayerIndexOfName(oldName);
    if (index >= 0)
        Page(pageIndex_).Items(index).Name = newName;
    return index;
}

int TZorvPaintBox::DeleteLayer(TCustomZorvGraphic* layer) {
    UnSelectAllLayers();
    HotLayer = -1;
    return layer ? Page(pageIndex_).Remove(layer) : -1;
}

void TZorvPaintBox::DuplicatePage(int pageIndex, TZorvPaintBox* target, int targetPage) {
    if (pageIndex < 0 || pageIndex >= PagesCount() || !target || targetPage < 0 ||
        targetPage >= target->PagesCount())
        return;
    const TLayerList& source = Page(pageIndex);
    TLayerList& copy = target->Page(targetPage);
    copy.SetPageWidth(source.PageWidth());
    copy.SetPageHeight(source.PageHeight());
    target->LayoutPageTops(targetPage);
    // Copies land on the target page; on the same page they follow the
    // originals, so only the layers there before are copied.
    const int count = source.Count();
    for (int i = 0; i < count; ++i) {
        TCustomZorvGraphic& layer = source.Items(i);
        if (!layer.IsSelectionFrame())
            layer.Clone(*target, layer.Name, targetPage);
    }
}

void TZorvPaintBox::LayerDestroyed(TCustomZorvGraphic& layer) {
    if (destroying_)
        return;
    for (TDragLayer* frame : DragLayers)
        if (frame->target_ == &layer)
            frame->target_ = nullptr;
}

void TZorvPaintBox::FrameDestroyed(TDragLayer& frame) {
    if (!destroying_)
        std::erase(DragLayers, &frame);
}

} // namespace pageengine
