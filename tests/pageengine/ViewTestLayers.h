#pragma once
// A layer kind and a document for the view's tests: a solid block that
// selects itself when pressed (a text layer underneath), counts its painting,
// can fail while painting and records the mouse entering and leaving it; and
// a document whose external drag hooks record their calls.
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"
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
        return static_cast<TCustomZorvGraphic&>(object).Name;
    }
};

} // namespace pageengine::testing
