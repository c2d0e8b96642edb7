#pragma once
// A shared picture of a document, referred to by index from image layers,
// and the document's owned list of them.
#include "pageengine/ObjectList.h"
#include "platform/picture/Picture.h"
#include "platform/script/ScriptObject.h"

namespace pageengine {

class TZorvResource : public platform::picture::TPicture, public platform::script::TScriptObject {
public:
    // The PDF image id of the picture in the export in progress; 0 while it
    // has not been written to the PDF.
    int PdfImageId = 0;
};

using TResourceList = TObjectList<TZorvResource>;

} // namespace pageengine
