// The per-template state of the engine and sub-engines.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"

#include <exception>

namespace conversion {

// Assigns a default TDetailArea to the engine's base part and clears the tables. Errors are logged
// and not rethrown, so conversion goes on.
void TDMMotore::ResetTemplateState() {
    try {
        static_cast<TDetailArea&>(*this) = TDetailArea{};
        MasterValues.clear();
        ClearTemplateTables();
    } catch (const std::exception& error) {
        Log(0, error.what());
    }
}

// Turns the engine into a sub-engine with its own copy of the lines and its own paint box.
// Painting is suppressed and errors go to PaintBoxLog.
void TDMMotore::PrepareSubEngine(const core::TStringList& lines) {
    IsMain = false;
    Body.assign(lines.begin(), lines.end());
    OwnPaintBox = std::make_unique<pageengine::TZorvPaintBox>();
    OwnPaintBox->OnErrorEvent = [this](core::TObject& sender, const std::string& message) {
        PaintBoxLog(sender, message);
    };
    OwnPaintBox->SuppressPaint = true;
}

// Messages are logged at level 1 only when a service host exists; otherwise they are dropped.
void TDMMotore::PaintBoxLog(core::TObject& sender, const std::string& message) {
    if (TServiceHost::Instance() != nullptr)
        Log(1, message);
}

} // namespace conversion
