// Painting of the image layer: stretched, turned about its top-left corner,
// or blended with the layers of its page that lie beneath it.
#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerOutput.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/RotateImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pageengine {

using core::RoundToInt;
using platform::canvas::TBitmap;
using platform::canvas::TCanvas;
using platform::canvas::TRect;

namespace {

TRect RoundedBox(double l, double t, double r, double b) {
    return {RoundToInt(l), RoundToInt(t), RoundToInt(r), RoundToInt(b)};
}

} // namespace

void DrawTurnedPicture(TCanvas& canvas, const platform::canvas::TGraphic& picture, double l, double t,
                       double r, double b, double angle) {
    const int w = RoundToInt(r - l);
    const int h = RoundToInt(b - t);
    if (w <= 0 || h <= 0)
        return;
    // Where the picture leaves its box uncovered (a transparent colour) and
    // around the turned box, what lies beneath shows through.
    TBitmap stretched = platform::canvas::UncoveredBitmap(w, h);
    stretched.Canvas().StretchDraw({0, 0, w, h}, picture);
    platform::canvas::TRotateImage rotation;
    rotation.SetPicture(stretched);
    rotation.SetAngle(angle);
    const TBitmap turned = rotation.RotatedBitmap();
    const double s = std::sin(angle * std::numbers::pi / 180);
    const double c = std::cos(angle * std::numbers::pi / 180);
    // The picture's own top-left corner stays at (l, t) for angles from 0 to
    // 180 degrees.
    if (w * c >= 0)
        canvas.Draw(RoundToInt(l), RoundToInt(t - w * s), turned);
    else
        canvas.Draw(RoundToInt(l + w * c), RoundToInt(t - w * s + h * c), turned);
}

void TZorvImage::Paint(TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    const double l = Location.Left - offsetX;
    const double t = Location.Top + pageTop - offsetY;
    const double r = Location.Right - offsetX;
    const double b = Location.Bottom + pageTop - offsetY;
    if (Transparency == 0)
        PaintOpaque(canvas, l, t, r, b);
    else
        PaintTransparent(canvas, offsetX, offsetY, pageTop, l, t, r, b);
}

void TZorvImage::PaintOpaque(TCanvas& canvas, double l, double t, double r, double b) {
    const platform::picture::TPicture* picture = ShownPicture();
    if (picture == nullptr) {
        if (Angle == 0)
            canvas.FillRect(RoundedBox(l, t, r, b));
        return;
    }
    // A shared picture without graphic (an empty one in a template or a
    // damaged document file) draws nothing.
    const platform::canvas::TGraphic* graphic = picture->Graphic();
    if (graphic == nullptr || graphic->Empty())
        return;
    if (Angle == 0)
        canvas.StretchDraw(RoundedBox(l, t, r, b), *graphic);
    else
        DrawTurnedPicture(canvas, *graphic, l, t, r, b, Angle);
}

void TZorvImage::PaintTransparent(TCanvas& canvas, int offsetX, int offsetY, int pageTop, double l, double t,
                                  double r, double b) {
    // Only the shared picture blends; an index that is not valid fails here
    // with the list's index error.
    const platform::picture::TPicture& shared = ZorvPaintBox->Resources.Items(ResourceIndex);
    if (shared.Graphic() == nullptr || shared.Graphic()->Empty())
        return;
    const int pictureWidth = shared.Width();
    const int pictureHeight = shared.Height();

    // What lies beneath: the earlier layers of the page that overlap this one,
    // recorded where the page lies on the canvas (any page, scrolled or not).
    const TLayerList& page = ZorvPaintBox->Page(PageIndex);
    const int pageLeft = -offsetX;
    const int pageTopOnCanvas = pageTop - offsetY;
    const TRect pageFrame{pageLeft, pageTopOnCanvas, pageLeft + std::max(1, page.PageWidth()),
                          pageTopOnCanvas + std::max(1, page.PageHeight())};
    platform::canvas::TMetafile beneath(pageFrame);
    {
        platform::canvas::TMetafileCanvas beneathCanvas(beneath);
        for (const auto& layer : page) {
            if (layer.get() == this)
                break;
            // What no output shows does not show through: hidden and
            // non-printing layers, selection frames.
            if (!ReachesOutput(*layer) || !IntersectLocation(*layer))
                continue;
            layer->DrawLayer(beneathCanvas, offsetX, offsetY, pageTop);
        }
    }

    const TRect box = RoundedBox(l, t, r, b);
    if (box.Width() <= 0 || box.Height() <= 0)
        return;
    platform::canvas::TMetafile cutOut(box.Width(), box.Height());
    {
        platform::canvas::TMetafileCanvas cutCanvas(cutOut);
        cutCanvas.StretchDraw({pageFrame.Left - box.Left, pageFrame.Top - box.Top, pageFrame.Right - box.Left,
                               pageFrame.Bottom - box.Top},
                              beneath);
    }
    TBitmap background(pictureWidth, pictureHeight);
    background.Canvas().StretchDraw({0, 0, pictureWidth, pictureHeight}, cutOut);
    // Drawn over what lies beneath, so that pixels the picture does not
    // cover show it unblended.
    TBitmap picture(background);
    picture.Canvas().Draw(0, 0, *shared.Graphic());
    TBitmap result;
    BlendTransparent(background, picture, result);
    canvas.StretchDraw(box, result);
}

void TZorvImage::BlendTransparent(TBitmap& background, TBitmap& picture, TBitmap& dest) const {
    background.SetPixelFormat(platform::canvas::TPixelFormat::pf24bit);
    picture.SetPixelFormat(platform::canvas::TPixelFormat::pf24bit);
    dest.SetPixelFormat(platform::canvas::TPixelFormat::pf24bit);
    dest.SetSize(background.Width(), background.Height());
    // A value outside 0 to 100, which only a script can set, blends as the
    // nearest end.
    const unsigned a = static_cast<unsigned>(RoundToInt(std::clamp(Transparency, 0, 100) / 100.0 * 256));
    const int width = std::min(background.Width(), picture.Width());
    const int height = std::min(background.Height(), picture.Height());
    const auto mix = [a](std::uint32_t under, std::uint32_t over, int shift) {
        const unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        return static_cast<std::uint32_t>(((u * a + o * (256 - a)) >> 8) & 0xFF) << shift;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* under = background.ScanLine(y);
        const std::uint32_t* over = picture.ScanLine(y);
        std::uint32_t* out = dest.ScanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = mix(under[x], over[x], 16) | mix(under[x], over[x], 8) | mix(under[x], over[x], 0);
    }
    dest.PixelsChanged();
}

} // namespace pageengine
