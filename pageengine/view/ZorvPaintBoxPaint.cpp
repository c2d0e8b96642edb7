// The view's painting: the visible pages are recorded at page resolution,
// stretched once by the scale onto the off-screen bitmap and copied in one
// block to the panel bitmap the host shows.
#include "core/Rounding.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/Metafile.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace pageengine {

namespace pc = platform::canvas;

namespace {

// Locks a canvas for the duration of a scope, whatever happens inside, and
// leaves its brush clear: the measuring bitmap the view paints into keeps a
// clear brush for the layers that measure on it.
class TCanvasLock {
public:
    explicit TCanvasLock(pc::TCanvas& canvas) : canvas_(canvas) {
        canvas_.Lock();
        canvas_.Brush().SetStyle(pc::TBrushStyle::bsClear);
    }
    ~TCanvasLock() {
        canvas_.Brush().SetStyle(pc::TBrushStyle::bsClear);
        canvas_.Unlock();
    }
    TCanvasLock(const TCanvasLock&) = delete;
    TCanvasLock& operator=(const TCanvasLock&) = delete;

private:
    pc::TCanvas& canvas_;
};

void FillSolid(pc::TCanvas& canvas, const pc::TRect& rect, pc::TColor color) {
    canvas.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

// Copies a rectangle of one bitmap to the same place of another, pixel for
// pixel; whatever lies outside either bitmap is left out.
void CopyPixels(const pc::TBitmap& source, pc::TBitmap& target, const pc::TRect& rect) {
    const int left = std::max(0, rect.Left);
    const int right = std::min({rect.Right, source.Width(), target.Width()});
    const int top = std::max(0, rect.Top);
    const int bottom = std::min({rect.Bottom, source.Height(), target.Height()});
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y)
        std::memcpy(target.ScanLine(y) + left, source.ScanLine(y) + left,
                    static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    target.PixelsChanged();
}

} // namespace

void TZorvPaintBox::Paint() {
    if (SuppressPaint)
        return;
    try {
        TCanvasLock panelLock(PanelBitmap.Canvas());
        pc::TCanvas& offScreen = MeasureBitmap.Canvas();
        TCanvasLock offScreenLock(offScreen);

        const int first = FirstVisiblePageIndex;
        const int last = first < PagesCount() - 1 ? first + 1 : first;
        const TLayerList& current = Page(pageIndex_);
        const int w = current.PageWidth();
        const int h = current.PageHeight();

        pc::TMetafile metafile(w, ClientHeight());
        FillSolid(offScreen, {0, 0, ClientWidth(), ClientHeight()}, pc::cl3DDkShadow);
        {
            pc::TMetafileCanvas recording(metafile);
            TCanvasLock recordingLock(recording);
            FillSolid(recording, {0, 0, w, height_}, Color);
            for (int p = first; p <= last; ++p)
                PaintPage(recording, p);
            PaintPageSeparators(recording, w, h);
        }
        const int x0 = PageLeft(pageIndex_);
        const double s = scale_;
        offScreen.StretchDraw({x0, 0, core::RoundToInt(x0 + w * s), core::RoundToInt(ClientHeight() * s)},
                              metafile);
        CopyPixels(MeasureBitmap, PanelBitmap, {0, 0, ClientWidth(), ClientHeight()});
        FillSolid(PanelBitmap.Canvas(), {HorzScrollBar.Width - 1, VertScrollBar.Height - 1, width_, height_},
                  pc::clBtnFace);
    } catch (const std::exception& failure) {
        DoError("0002 " + FailureText(failure));
    }
}

void TZorvPaintBox::PaintPage(pc::TCanvas& canvas, int pageIndex) {
    try {
        TLayerList& page = Page(pageIndex);
        if (!page.Visible)
            return;
        // Index-based: a layer may not add or remove layers while it paints,
        // but the count is read each time so that nothing is read past the end.
        for (int i = 0; i < page.Count(); ++i) {
            TCustomZorvGraphic& layer = page.Items(i);
            if (LayerInView(&layer))
                layer.DrawLayer(canvas, HorizontalScrollPos, VerticalScrollPos, page.PageTop);
        }
    } catch (const std::exception& failure) {
        DoError("0001 " + FailureText(failure));
    }
}

void TZorvPaintBox::PaintPageSeparators(pc::TCanvas& canvas, int pageWidth, int pageHeight) {
    canvas.Pen().SetStyle(pc::TPenStyle::psSolid);
    canvas.Pen().SetWidth(4);
    canvas.Pen().SetColor(pc::cl3DDkShadow);
    if (pageHeight <= 0)
        return;
    const int n = core::RoundToInt(static_cast<double>(VertScrollBar.Max) / pageHeight) + 1;
    // Only the separators that can touch the recorded strip are drawn, so a
    // long document of short pages costs no more than one screenful.
    const int reach = canvas.Pen().Width();
    const int lowest = std::max(1, (VerticalScrollPos - reach) / pageHeight);
    const int highest = std::min(n, (VerticalScrollPos + ClientHeight() + reach) / pageHeight + 1);
    for (int k = highest; k >= lowest; --k) {
        const int y = k * pageHeight - VerticalScrollPos;
        canvas.MoveTo(0, y);
        canvas.LineTo(pageWidth - HorizontalScrollPos, y);
    }
}

} // namespace pageengine
