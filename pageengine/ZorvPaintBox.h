#pragma once
// The page engine's document: an ordered list of pages of layers, the shared
// pictures image layers refer to by index, the page geometry, the events and
// the error report. It is also the state of the view that shows it; the
// document works with no window at all, as the service uses it.
//
// The members are grouped by concept; each group is defined in a file of its
// own (ZorvPaintBox<Concept>.cpp).
#include "core/Object.h"
#include "core/Rounding.h"
#include "pageengine/LayerList.h"
#include "pageengine/ZorvResource.h"
#include "pageengine/ZorvTypes.h"
#include "pageengine/view/DragLayer.h"
#include "pageengine/view/ScrollBar.h"
#include "platform/canvas/Bitmap.h"
#include "platform/container/Passwords.h"

#include "platform/canvas/Color.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/script/ScriptObject.h"

namespace platform::canvas {
class TCanvas;
}

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pageengine {

class TDocumentReader;
class TDocumentWriter;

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

// The page size assumed when no printer can be asked: 3060 x 3960 dots at
// 360 dots per inch.
constexpr int FallbackPrinterPixelsPerInch = 360;
constexpr int FallbackPrinterPageWidth = 3060;
constexpr int FallbackPrinterPageHeight = 3960;

class TZorvPaintBox : public platform::script::TScriptObject {
public:
    TZorvPaintBox();
    ~TZorvPaintBox() override;
    TZorvPaintBox(const TZorvPaintBox&) = delete;
    TZorvPaintBox& operator=(const TZorvPaintBox&) = delete;

    // --- Document: pages and layers (ZorvPaintBox.cpp) ---------------------
    TPages Pages;                            // never empty
    TResourceList Resources;                 // shared pictures
    unsigned char State = 0;                 // 1 while a document file is being read
    bool Abort = false;                      // set by the host to stop a document being read
    platform::canvas::TBitmap MeasureBitmap; // layers measure text on its canvas

    // Empties the document: one empty page 0 of the default size, no
    // selection. Clear(false) keeps the shared pictures and the fonts to
    // embed; Clear(true) empties both and asks the printer for the page size.
    void Clear(bool clearResources = false);

    // Appends a page of the default size, makes it current, answers its index.
    int AddPage();
    TLayerList& Page(int index) const { return Pages.Items(index); }
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    int PagesCount() const { return Pages.Count(); }
    TCustomZorvGraphic& Layer(int pageIndex, int index) const { return Page(pageIndex).Items(index); }
    // Layers of the current page, selection frames included.
    int LayersCount() const { return Page(pageIndex_).Count(); }
    // The index of the last layer of the page named exactly so; -1 for none.
    int LayerIndexOfNamePage(int pageIndex, const std::string& name) const;
    int LayerIndexOfName(const std::string& name) const { return LayerIndexOfNamePage(pageIndex_, name); }
    // -1 and nothing changed when a layer is named newName already.
    int RenameLayer(const std::string& oldName, const std::string& newName);
    // Removes and frees a layer of the current page; its former index or -1.
    int DeleteLayer(TCustomZorvGraphic* layer);
    // Copies a page's size and layers (never selection frames) onto a page of
    // another document, or of this one.
    void DuplicatePage(int pageIndex, TZorvPaintBox* target, int targetPage);

    // --- Page geometry (ZorvPaintBoxGeometry.cpp) --------------------------
    int DefaultPageWidth = 0;
    int DefaultPageHeight = 0;
    void PageSizeFromPrinter(int pageIndex);
    void SetDefaultPageDimension(int width, int height);
    void ApplyDefaultPageDimension(int pageIndex);
    void SetPageDimension(int pageIndex, int width, int height);
    void SetPrinterProperty();
    int PageDilatation() const { return pageDilatation_; }
    void SetPageDilatation(int value);
    // Lays the tops of the pages out from a page to the last.
    void LayoutPageTops(int fromPage);

    // --- Shared pictures (ZorvPaintBoxResources.cpp) ------------------------
    int AddResourceFromFile(const std::string& fileName);
    int AddResourceFromPicture(const platform::picture::TPicture& picture);
    TZorvResource* Resource(int index) const;
    int ResourceCount() const { return Resources.Count(); }
    std::string ResourceToText(int index) const;
    void AddResourceFromText(const std::string& text);

    // --- PDF document information (read and written directly) ------------
    std::vector<std::string> FontsToEmbed;
    std::vector<std::string> PdfFontCache;
    std::string PdfTitle;
    std::string PdfAuthor;
    std::string PdfSubject;
    std::string PdfUserPassword;
    std::string PdfOwnerPassword;

    // --- Stretched and turned text (ZorvPaintBoxText.cpp) ----------------
    // Draws text with its cell's top-left corner at (x, y), turned by
    // escapement (tenths of a degree) and stretched by dilatation pixels of
    // average character width; the text is cut from its end to maxWidth and
    // aligned in it: 0 left, 1 right, 2 centred, 3 justified. textWidth is
    // the width of the cut text; lineCount the word count when justifying.
    void AngleTextOut(platform::canvas::TCanvas& canvas, int x, int y, int escapement, int dilatation,
                      int maxWidth, unsigned char alignment, const std::string& text, int& textWidth,
                      int& lineCount);
    // The width AngleTextOut would give the text; nothing is drawn.
    void GetTextRatio(platform::canvas::TCanvas& canvas, int x, int y, int escapement, int dilatation,
                      int maxWidth, const std::string& text, int& width);

    // --- Render pass (ZorvPaintBoxRender.cpp) -----------------------------
    // Paints every visible printable layer once on a scratch canvas, so that
    // what layers measure while painting is current for the exports.
    void PaintAllPages();

    // --- Printing (ZorvPaintBoxPrint.cpp) ---------------------------------
    // Each page is recorded in a metafile framed by the current page's size
    // and stretched over the printer's printable area. A page that fails is
    // reported ("0004 ", "0005 ", "0006 ") and left empty; a failure to open
    // or close the job passes on to the caller.
    // One job titled title over all pages.
    void PrintTille(const std::string& title);
    // Selects printerName first (letter case ignored) when it is installed
    // and not the selected printer; the selection stays afterwards.
    void Print(const std::string& printerName, const std::string& title);
    // One job over pages fromPage to toPage, both included, clamped to the
    // document.
    void PrintPages(int fromPage, int toPage, const std::string& title);
    // Draws one page (clamped to the document) onto the printer's current
    // page of a job the caller has opened; opens, starts and ends nothing.
    void InternalPrint(int pageIndex);

    // --- PDF export (ZorvPaintBoxPdf.cpp) --------------------------------
    // The document of the export in progress; empty outside PDF.
    std::unique_ptr<platform::pdf::PdfDocument> PdfDocument;
    // Writes pages fromPage to toPage (0-based, both included) into fileName;
    // failures are reported through OnErrorEvent.
    void PDF(int fromPage, int toPage, const std::string& fileName);
    void RenderPDF(int fromPage, int toPage);
    // The PDF font id of a font name and style in the current export; a font
    // added now is the selected font afterwards.
    int GetPDFFont(const std::string& fontName, bool bold, bool italic);
    void AddEmbeddedFont(const std::string& fontName);

    // --- TIFF export (ZorvPaintBoxTiff.cpp) ------------------------------
    // Writes pages fromPage to toPage as one multipage TIFF, every page in
    // the current page's frame scaled by percent; failures are reported
    // through OnErrorEvent as "0011 ".
    void TIFF(int fromPage, int toPage, int percent, const std::string& fileName);
    void RenderTIFF(int fromPage, int toPage, int percent, const std::string& fileName);

    // --- Fax export (ZorvPaintBoxFax.cpp) --------------------------------
    // Writes pages fromPage to toPage as one APF fax file; failures are
    // reported through OnErrorEvent as "0012 ".
    void Fax(int fromPage, int toPage, const std::string& fileName);
    void RenderFax(int fromPage, int toPage, const std::string& fileName);
    // Joins APF files into one whose header is the first file's with the
    // summed page count; nothing is written for an empty list.
    static void MergeAPFFiles(const std::vector<std::string>& fileNames, const std::string& target);
    // The system's temporary folder with its trailing "/".
    static void GetTempDir(std::string& dir);

    // --- Document files (ZorvPaintBoxFiles.cpp, XmlDocumentReader.cpp,
    // XmlDocumentWriter.cpp) ----------------------------------------------
    // The password of the protected containers of document files; the
    // service sets the configured one.
    std::string DocumentPassword{platform::container::kDefaultDocumentPassword};
    // The XML format in a protected container. SaveToFile raises its
    // failures; LoadFromFile empties the document and reports its failures
    // ("0007 ") instead of raising them.
    void SaveToFile(const std::string& fileName);
    void LoadFromFile(const std::string& fileName);
    // Reads the XML text of a document file into the document.
    void ReadXMLDocument(std::string_view xml);
    // The plain binary format. The writer raises its failures; the reader
    // empties the document, raises only when the file cannot be opened and
    // reports a damaged file ("0017 "), keeping what was read.
    void SaveToFileAsStream(const std::string& fileName);
    void LoadFromFileAsStream(const std::string& fileName);
    // The binary format with each page in a protected container (".ORX").
    // The reader appends to the document and raises its failures.
    void SaveToFileAsStream2(const std::string& fileName);
    void LoadFromFileAsStream2(const std::string& fileName);
    void ReadFromStream(TDocumentReader& stream);
    void WriteResourceToStream(int index, TDocumentWriter& stream) const;
    int ReadResourceFromStream(TDocumentReader& stream);

    // --- View state (ZorvPaintBoxView.cpp) -------------------------------
    TScrollBar HorzScrollBar;
    TScrollBar VertScrollBar;
    int HorizontalScrollPos = 0;
    int VerticalScrollPos = 0;
    int HotLayer = -1;
    int PressedLayer = -1;
    int MouseDownX = 0;
    int MouseDownY = 0;
    int LayerDragThreshold = 0;
    bool LayerDragArmed = false;
    bool LayerDropAccepted = true;
    int FirstVisiblePageIndex = 0;
    bool SuppressPaint = false;
    bool FocusOnMouseMove = true;
    TCursor ScreenCursor = crDefault;    // the cursor the view asks the screen to show
    std::vector<TDragLayer*> DragLayers; // the selection, frames owned by their page

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new panel size, then Resize.
    void SetBounds(int width, int height);
    int ClientWidth() const { return width_ - VertScrollBar.Width; }
    int ClientHeight() const { return height_ - HorzScrollBar.Height; }
    float Scale() const { return scale_; }
    void SetScale(float value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    int PageLeft(int pageIndex) const;
    int FirstVisiblePage() const;
    // Lays out the scroll bars and their ranges; failures report "0013 ".
    void Resize();
    // What the panel shows: the view copies its painting here, the size of
    // the panel. The strips of the two scroll bars are the host's to draw.
    platform::canvas::TBitmap PanelBitmap{200, 200};
    platform::canvas::TColor Color = platform::canvas::clWhite; // the panel's colour
    TCursor Cursor = crDefault;                                 // the panel's cursor
    // Paints the first visible page and the next into the panel bitmap;
    // nothing while SuppressPaint is set. Failures report "0001 " for a page
    // whose layers failed and "0002 " for anything else.
    void Paint();
    void Repaint() { Paint(); }
    bool Focused() const { return focused_; }
    void SetFocus() { focused_ = true; }

    // The panel's font, with which TextWidth and TextHeight measure.
    platform::canvas::TFont Font;
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // Whether any part of a visible layer may show in the client area.
    bool LayerInView(const TCustomZorvGraphic* layer) const;
    // Scroll handlers of the two bars; the end-of-scroll notice changes nothing.
    void HorzScroll(TScrollCode scrollCode, int& scrollPos);
    void VertScroll(TScrollCode scrollCode, int& scrollPos);
    // Scrolls vertically by delta page units; a step that would leave less
    // than its own size to an end goes to that end.
    void WheelPage(int delta);
    // Arms an external drag of the selection: at once, or once the mouse has
    // moved more than threshold pixels from the mouse-down point.
    void BeginLayerDrag(bool immediate, int threshold);
    bool DragThresholdPassed(int x, int y) const;

    // Mouse events of the panel in client coordinates. Mouse-down picks the
    // page under the mouse and passes the event to the layer under it, or
    // clears the selection; mouse-move tracks that layer ("0003 " reports a
    // failure) and drives an armed external drag; mouse-up ends both.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void Click();
    void DblClick();
    // Hooks of the external drag, empty here: target is the layer under the
    // mouse or the document, source the pressed layer or the document.
    virtual void DoLayerDragOver(core::TObject& target, core::TObject& source, int x, int y, bool& accept);
    virtual void DoLayerDragDrop(core::TObject& target, core::TObject& source, int x, int y);

    TDragLayer& NewDragLayer(TCustomZorvGraphic& layer);
    TDragLayer& AddDragLayer(TCustomZorvGraphic& layer);
    void UnSelectAllLayers();
    bool LayerIsSelected(const TCustomZorvGraphic& layer) const { return DragLayerOf(layer) != nullptr; }
    TDragLayer* DragLayerOf(const TCustomZorvGraphic& layer) const;
    // Takes a frame out of the selection and off its page, which frees it.
    void RemoveDragLayer(TDragLayer& frame);
    int DragLayersCount() const { return static_cast<int>(DragLayers.size()); }
    int SelectedLayersCount() const { return DragLayersCount(); }
    TDragLayer* GetDragLayers(int index) const;
    TCustomZorvGraphic* SelectedLayers(int index) const;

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

private:
    friend class TCustomZorvGraphic;
    friend class TDragLayer;
    // A job over a page range whose failing pages report code.
    void PrintJob(int fromPage, int toPage, const std::string& title, const char* code);
    // A layer is going away: no frame may keep pointing at it.
    void LayerDestroyed(TCustomZorvGraphic& layer);
    // A frame is going away: it leaves the selection.
    void FrameDestroyed(TDragLayer& frame);

    // The view's helpers (ZorvPaintBoxPaint.cpp, ZorvPaintBoxMouse.cpp).
    void PaintPage(platform::canvas::TCanvas& canvas, int pageIndex);
    void PaintPageSeparators(platform::canvas::TCanvas& canvas, int pageWidth, int pageHeight);
    // Layer index of the current page, none when the index names none.
    TCustomZorvGraphic* CurrentPageLayer(int index) const;
    // The topmost layer of the current page that takes the mouse at a point.
    int LayerIndexAt(int x, int y) const;
    core::TObject& DragTarget() const;

    int pageIndex_ = 0;
    int pageDilatation_ = 0;
    int width_ = 200;
    int height_ = 200;
    float scale_ = 1.0f;
    bool readOnly_ = false;
    bool focused_ = false;
    bool destroying_ = false;
    // The font GetPDFFont answered last: a PDF's texts ask for one font
    // after another in the same face, and the answer stands as long as
    // PdfFontCache has grown no further.
    struct {
        std::string Name;
        bool Bold = false;
        bool Italic = false;
        std::size_t CacheSize = 0;
        int Id = 0;
    } lastPdfFont_;
};

inline void TCustomZorvGraphic::AngleTextOut(platform::canvas::TCanvas& canvas, int x, int y, float angle,
                                             int dilatation, int maxWidth, unsigned char alignment,
                                             const std::string& text) {
    ZorvPaintBox->AngleTextOut(canvas, x, y, core::RoundToInt(angle * 10.0), dilatation, maxWidth, alignment,
                               text, LastTextWidth, LastLineCount);
}

// Puts a new layer of a kind on a page of the document and answers it.
template <typename Kind, typename... Args>
Kind& NewLayer(TZorvPaintBox& owner, int pageIndex, Args&&... args) {
    auto layer = std::make_unique<Kind>(owner, pageIndex, std::forward<Args>(args)...);
    Kind& result = *layer;
    owner.Page(result.PageIndex).Add(std::move(layer));
    return result;
}

} // namespace pageengine
