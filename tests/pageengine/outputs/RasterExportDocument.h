#pragma once
// A document for the raster exports' tests: pages of given sizes holding
// solid blocks, with the error and progress events recorded.
#include "core/Exception.h"
#include "pageengine/ZorvPaintBox.h"

#include <string>
#include <vector>

namespace rasterexport {

using pageengine::TCustomZorvGraphic;
using pageengine::TZorvPaintBox;

// Fills its rectangle with its brush colour; notes the view's scroll
// positions it was drawn under; fails when asked to.
class TBlockLayer : public TCustomZorvGraphic {
public:
    TBlockLayer(TZorvPaintBox& owner, int page, bool fails = false)
        : TCustomZorvGraphic(owner, page), fails_(fails) {}
    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int) override {
        if (fails_)
            throw core::Exception("layer broke");
        SeenScroll = ZorvPaintBox->HorizontalScrollPos + ZorvPaintBox->VerticalScrollPos;
        canvas.FillRect({static_cast<int>(Location.Left) + offsetX, static_cast<int>(Location.Top) + offsetY,
                         static_cast<int>(Location.Right) + offsetX,
                         static_cast<int>(Location.Bottom) + offsetY});
    }
    int SeenScroll = -1;

private:
    bool fails_;
};

struct Document {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    std::vector<std::string> progress;

    struct Size {
        int Width, Height;
    };
    explicit Document(std::vector<Size> pages) {
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        box.OnProgressStart = [this](core::TObject&, int max) {
            progress.push_back("start " + std::to_string(max));
        };
        box.OnProgressEvent = [this](core::TObject&) { progress.push_back("page"); };
        box.OnProgressEnd = [this](core::TObject&) { progress.push_back("end"); };
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                box.AddPage();
            box.SetPageDimension(static_cast<int>(p), pages[p].Width, pages[p].Height);
        }
        box.SetPageIndex(0);
    }

    TBlockLayer& Block(int page, pageengine::TLocation where, platform::canvas::TColor colour,
                       bool fails = false) {
        auto& layer = pageengine::NewLayer<TBlockLayer>(box, page, fails);
        layer.Location = where;
        layer.Brush().SetColor(colour);
        return layer;
    }
};

} // namespace rasterexport
