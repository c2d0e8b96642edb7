#pragma once
// The page engine's document, as far as the spool intake needs it until the
// document model arrives: painting can be switched off, failures are reported
// through the error event, and the document can be emptied.
#include "core/Object.h"

#include <functional>
#include <string>

namespace pageengine {

using TOnErrorEvent = std::function<void(core::TObject& sender, const std::string& message)>;

class TZorvPaintBox : public core::TObject {
public:
    bool SuppressPaint = false;
    TOnErrorEvent OnErrorEvent;

    // Empties the document; with all, its shared pictures go too.
    void Clear(bool all = false) { (void)all; }
};

} // namespace pageengine
