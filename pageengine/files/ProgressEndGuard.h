#pragma once
// Fires a document's progress end however a file operation ends, and for a
// reader sets the document's State back to 0.
#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

struct ProgressEndGuard {
    TZorvPaintBox& Document;
    bool ResetState;
    ~ProgressEndGuard() {
        Document.DoProgressEnd();
        if (ResetState)
            Document.State = 0;
    }
};

} // namespace pageengine
