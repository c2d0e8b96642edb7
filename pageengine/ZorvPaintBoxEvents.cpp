// The document's events: each fires through a guard so that a failing handler
// never disturbs the operation that fires it.
#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"

namespace pageengine {

namespace {

// Works for every handler type above. An empty handler is skipped, so firing an unset event does
// nothing. catch (...) takes any thrown type, not only core::Exception, so no exception from a
// handler leaves Fire.
template <typename Handler, typename... Args> void Fire(const Handler& handler, Args&&... args) {
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        // A handler's failure is its own business.
    }
}

} // namespace

void TZorvPaintBox::DoClickZorvGraphic(TCustomZorvGraphic& layer) {
    Fire(OnClickZorvGraphic, *this, layer);
}
void TZorvPaintBox::DoDoubleClickZorvGraphic(TCustomZorvGraphic& layer) {
    Fire(OnDoubleClickZorvGraphic, *this, layer);
}
// layer may be null, as for a mouse-down that hit no layer, and it reaches the handler unchanged.
void TZorvPaintBox::DoSelectZorvGraphic(TCustomZorvGraphic* layer) {
    Fire(OnSelectZorvGraphic, *this, layer);
}
void TZorvPaintBox::DoZorvPageChanged(int pageIndex) {
    Fire(OnZorvPageChanged, *this, pageIndex);
}
void TZorvPaintBox::DoProgressStart(int aMax) {
    Fire(OnProgressStart, *this, aMax);
}
void TZorvPaintBox::DoProgressEvent() {
    Fire(OnProgressEvent, *this);
}
void TZorvPaintBox::DoProgressEnd() {
    Fire(OnProgressEnd, *this);
}
void TZorvPaintBox::DoError(const std::string& message) {
    Fire(OnErrorEvent, *this, message);
}
void TZorvPaintBox::DoCryptProgressStart(int aMax) {
    Fire(OnCryptProgressStart, *this, aMax);
}
void TZorvPaintBox::DoCryptProgressEvent(int value) {
    Fire(OnCryptProgressEvent, *this, value);
}
void TZorvPaintBox::DoCryptProgressEnd() {
    Fire(OnCryptProgressEnd, *this);
}
// The container reports fractional progress, which is rounded before the int event fires; for
// example, 41.6 arrives as 42.
void TZorvPaintBox::CryptProgress(double value) {
    DoCryptProgressEvent(core::RoundToInt(value));
}

} // namespace pageengine
