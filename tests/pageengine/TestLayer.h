#pragma once
// A plain layer kind for the document's tests: it clones itself like every
// real kind does.
#include "pageengine/ZorvPaintBox.h"

namespace pageengine::testing {

class TTestLayer : public TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override {
        auto& copy = NewLayer<TTestLayer>(owner, pageIndex);
        AssignBase(copy);
        if (!name.empty())
            copy.Name = name;
        return &copy;
    }
    bool PtInLayer(int x, int y) override {
        TLocation r;
        ScreenRect(r);
        return PtInLocation(r, x, y);
    }
};

inline TTestLayer& AddLayer(TZorvPaintBox& box, const std::string& name,
                            TLocation location = {10, 20, 109, 69}, int page = -1) {
    auto& layer = NewLayer<TTestLayer>(box, page);
    layer.Name = name;
    layer.SetLocation(location);
    return layer;
}

} // namespace pageengine::testing
