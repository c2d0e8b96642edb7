#pragma once
// A one-page document for the layer tests: square pages of a given side,
// every error report kept, its layers painted as the view paints them and
// exported into a PDF file of its own folder.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerImages.h"
#include "platform/pdf/PdfReaders.h"

#include <string>
#include <vector>

namespace layertests {

struct TLayerDocument {
    pageengine::TZorvPaintBox box;
    std::vector<std::string> errors;
    pdfreaders::TempFolder folder;
    int side;

    explicit TLayerDocument(int pageSide);
    // Every layer of a page painted on a white bitmap of the page's size.
    TRgbImage Painted(int page = 0);
    // Every page written into one PDF file; its name.
    std::string Export();
};

} // namespace layertests
