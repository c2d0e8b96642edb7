/*
 * A layer tied to its owner; a negative page index takes the owner's current page.
 */
#include "pageengine/CustomZorvGraphic.h"

#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

TCustomZorvGraphic::TCustomZorvGraphic(TZorvPaintBox& owner, int pageIndex)
    : ZorvPaintBox(&owner), PageIndex(pageIndex < 0 ? owner.PageIndex() : pageIndex) {}

} // namespace pageengine
