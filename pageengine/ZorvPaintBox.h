#pragma once
// The page engine's document: an ordered list of pages of layers, the shared
// pictures image layers refer to by index, the page geometry, the events and
// the error report. It is also the state of the view that shows it; the
// document works with no window at all, as the service uses it.
//
// The members are grouped by concept; each group is defined in a file of its
// own (ZorvPaintBox<Concept>.cpp).
#include "core/Object.h"
#include "pageengine/LayerList.h"
#include "pageengine/ZorvTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace pageengine {

class TCustomZorvGraphic;

using TOnClickZorvGraphic = std::function<void(core::TObject& sender, TCustomZorvGraphic& layer)>;
using TOnDoubleClickZorvGraphic = std::function<void(core::TObject& sender, TCustomZorvGraphic& layer)>;
// The layer is null when a mouse-down hit no layer.
using TOnSelectZorvGraphic = std::function<void(core::TObject& sender, TCustomZorvGraphic* layer)>;
using TOnZorvPageChanged = std::function<void(core::TObject& sender, int pageIndex)>;
using TOnProgressStartEvent = std::function<void(core::TObject& sender, int aMax)>;
using TOnProgressEvent = std::function<void(core::TObject& sender)>;
using TOnProgressEndEvent = std::function<void(core::TObject& sender)>;
using TOnErrorEvent = std::function<void(core::TObject& sender, const std::string& message)>;
using TOnCryptProgressStartEvent = std::function<void(core::TObject& sender, int aMax)>;
using TOnCryptProgressEvent = std::function<void(core::TObject& sender, int value)>;
using TOnCryptProgressEndEvent = std::function<void(core::TObject& sender)>;

class TZorvPaintBox : public core::TObject {
public:
    TZorvPaintBox();
    ~TZorvPaintBox() override;
    TZorvPaintBox(const TZorvPaintBox&) = delete;
    TZorvPaintBox& operator=(const TZorvPaintBox&) = delete;

    // --- Document (ZorvPaintBox.cpp) -------------------------------------
    TPages Pages;
    unsigned char State = 0; // 1 while a document file is being read
    bool Abort = false;      // set by the host to stop a document being read

    // Empties the document: one empty page 0, no selection, no fonts to embed.
    // With `all` the shared pictures go too and the page size is asked of the
    // printer again.
    void Clear(bool all = false);

    // --- PDF document information (read and written directly) ------------
    std::vector<std::string> FontsToEmbed;
    std::vector<std::string> PdfFontCache;
    std::string PdfTitle;
    std::string PdfAuthor;
    std::string PdfSubject;
    std::string PdfUserPassword;
    std::string PdfOwnerPassword;

    // --- View state (ZorvPaintBoxView.cpp) -------------------------------
    bool SuppressPaint = false;
    int HotLayer = -1;
    int PressedLayer = -1;
    int HorizontalScrollPos = 0;
    int VerticalScrollPos = 0;
    int FirstVisiblePageIndex = 0;
    void Resize() {}
    void Repaint() {}

    // --- Events (ZorvPaintBoxEvents.cpp) ---------------------------------
    TOnClickZorvGraphic OnClickZorvGraphic;
    TOnDoubleClickZorvGraphic OnDoubleClickZorvGraphic;
    TOnSelectZorvGraphic OnSelectZorvGraphic;
    TOnZorvPageChanged OnZorvPageChanged;
    TOnProgressStartEvent OnProgressStart;
    TOnProgressEvent OnProgressEvent;
    TOnProgressEndEvent OnProgressEnd;
    TOnErrorEvent OnErrorEvent;
    TOnCryptProgressStartEvent OnCryptProgressStart;
    TOnCryptProgressEvent OnCryptProgressEvent;
    TOnCryptProgressEndEvent OnCryptProgressEnd;

    // Each fires its event, when it has a handler, inside a guard that
    // swallows whatever the handler throws.
    void DoClickZorvGraphic(TCustomZorvGraphic& layer);
    void DoDoubleClickZorvGraphic(TCustomZorvGraphic& layer);
    void DoSelectZorvGraphic(TCustomZorvGraphic* layer);
    void DoZorvPageChanged(int pageIndex);
    void DoProgressStart(int aMax);
    void DoProgressEvent();
    void DoProgressEnd();
    void DoError(const std::string& message);
    void DoCryptProgressStart(int aMax);
    void DoCryptProgressEvent(int value);
    void DoCryptProgressEnd();
    // Progress callback of the protected container: the value rounded.
    void CryptProgress(double value);

    int PageIndex() const { return pageIndex_; }

private:
    int pageIndex_ = 0;
};

} // namespace pageengine
