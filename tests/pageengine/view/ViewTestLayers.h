#pragma once
// A layer kind and a document for the view's tests: a solid block that
// selects itself when pressed (a text layer underneath), counts its painting,
// can fail while painting or tracking the mouse, records the mouse entering and leaving it; and
// a document whose external drag hooks record their calls.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/canvas/Color.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pageengine::testing {

class TBlockLayer : public TZorvGraphicText {
public:
    // A text layer selects itself when pressed; the block offers every handle.
    TBlockLayer(TZorvPaintBox& owner, int pageIndex) : TZorvGraphicText(owner, pageIndex) { DragMode = 15; }

    int PaintCount = 0;
    bool FailPainting = false;
    bool FailMouseMove = false;
    std::vector<std::string>* Log = nullptr;

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override {
        ++PaintCount;
        if (FailPainting)
            throw std::runtime_error("block broken");
        canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
        TLocation l = Location;
        canvas.FillRect({static_cast<int>(l.Left) - offsetX, static_cast<int>(l.Top) + pageTop - offsetY,
                         static_cast<int>(l.Right) - offsetX,
                         static_cast<int>(l.Bottom) + pageTop - offsetY});
    }
    bool PtInLayer(int x, int y) override {
        TLocation r;
        ScreenRect(r);
        return PtInLocation(r, x, y);
    }
    void MouseMove(TShiftState, int, int) override {
        if (FailMouseMove)
            throw std::runtime_error("block stuck");
    }
    void MouseEnter(int index, int, int) override { Record("enter " + Name + " " + std::to_string(index)); }
    void MouseLeave(int index, int, int) override { Record("leave " + Name + " " + std::to_string(index)); }

private:
    void Record(const std::string& line) {
        if (Log)
            Log->push_back(line);
    }
};

inline TBlockLayer& AddBlock(TZorvPaintBox& box, const std::string& name, TLocation location,
                             platform::canvas::TColor color, int page) {
    auto& layer = NewLayer<TBlockLayer>(box, page);
    layer.Name = name;
    layer.SetLocation(location);
    layer.Brush().SetColor(color);
    return layer;
}

class THookedPaintBox : public TZorvPaintBox {
public:
    std::vector<std::string> Calls;
    bool Accept = true;

    void DoLayerDragOver(core::TObject& target, core::TObject& source, int x, int y, bool& accept) override {
        Calls.push_back("over " + NameOf(target) + " " + NameOf(source) + " " + std::to_string(x) + "," +
                        std::to_string(y));
        accept = Accept;
    }
    void DoLayerDragDrop(core::TObject& target, core::TObject& source, int x, int y) override {
        Calls.push_back("drop " + NameOf(target) + " " + NameOf(source) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }

private:
    std::string NameOf(core::TObject& object) const {
        if (&object == this)
            return "document";
        if (static_cast<TCustomZorvGraphic&>(object).IsSelectionFrame())
            return "frame";
        return static_cast<TCustomZorvGraphic&>(object).Name;
    }
};

// Two letter pages (816 x 1056) on a panel of 1000 x 700, page 0 current: at
// scale 1 a page starts (1000 - 816 - 15) div 2 = 84 pixels from the left. A
// red block on the first page, a blue one on the second.
template <typename Box> struct TTwoPages {
    Box box;
    TBlockLayer* first;
    TBlockLayer* second;
    std::vector<std::string> errors;

    TTwoPages() {
        box.AddPage();
        box.SetPageIndex(0);
        first = &AddBlock(box, "first", {100, 100, 200, 150}, platform::canvas::clRed, 0);
        second = &AddBlock(box, "second", {100, 20, 200, 60}, platform::canvas::clBlue, 1);
        box.OnErrorEvent = [this](core::TObject&, const std::string& message) { errors.push_back(message); };
        box.SetBounds(1000, 700);
    }
    platform::canvas::TColor At(int x, int y) const { return box.PanelBitmap.Pixel(x, y); }
};

} // namespace pageengine::testing
