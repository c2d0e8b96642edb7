#pragma once
// One page of a document: an owned list of layers in drawing order (the first
// is drawn first, the last lies on top) with the page's size and its top in
// the continuous vertical view. TPages is the document's list of pages.
#include "pageengine/ObjectList.h"
#include "pageengine/layers/CustomZorvGraphic.h"
#include "platform/script/ScriptObject.h"

namespace pageengine {

class TZorvPaintBox;

class TLayerList : public TObjectList<TCustomZorvGraphic>, public platform::script::TScriptObject {
public:
    TLayerList(TZorvPaintBox* owner, int pageNumber) : Owner(owner), PageNumber(pageNumber) {}

    TZorvPaintBox* Owner;
    int BaseWidth = 0;  // width before the document's dilatation
    int BaseHeight = 0; // height before the document's dilatation
    int PageTop = 0;    // top in the continuous vertical view
    int PageNumber;     // the index the page had when it was created
    bool Visible = true;

    int PageWidth() const { return pageWidth_; }
    void SetPageWidth(int value) { pageWidth_ = value; }
    // A page that is not visible takes no height in the view.
    int PageHeight() const { return Visible ? pageHeight_ : 0; }
    void SetPageHeight(int value) { pageHeight_ = value; }

private:
    int pageWidth_ = 0;
    int pageHeight_ = 0;
};

using TPages = TObjectList<TLayerList>;

} // namespace pageengine
