#pragma once
// The base class of every layer placed on a page.
#include "core/Object.h"
#include "pageengine/ZorvTypes.h"

#include <string>

namespace pageengine {

class TZorvPaintBox;

class TCustomZorvGraphic : public core::TObject {
public:
    TCustomZorvGraphic(TZorvPaintBox& owner, int pageIndex);
    ~TCustomZorvGraphic() override = default;

    TZorvPaintBox* ZorvPaintBox;
    TLocation Location;
    bool Visible = true;
    std::string Name;
    int PageIndex = 0;
    bool Print = true;
};

} // namespace pageengine
