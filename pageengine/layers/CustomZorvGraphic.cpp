/*
 * Holds the behaviour every layer shares. The constructor binds the layer to its document and a
 * page index, names the font and hooks the OnChange of font, pen and brush to FontChanged and
 * StyleChanged. The destructor unhooks them before reporting the layer's end to the document.
 * Drawing hands the styles to the canvas and then calls the virtual Paint, and every location
 * setter goes through SetLocation. Selection and stacking order act on the document's current page
 * and its drag layers.
 */
#include "pageengine/layers/CustomZorvGraphic.h"

#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/TextMeasure.h"

namespace pageengine {

namespace pc = platform::canvas;

TCustomZorvGraphic::TCustomZorvGraphic(TZorvPaintBox& owner, int pageIndex)
    : ZorvPaintBox(&owner), PageIndex(pageIndex == -1 ? owner.PageIndex() : pageIndex) {
    owner.Page(PageIndex); // an index that names no page fails here
    // Set before the OnChange hook exists, so naming the font does not run FontChanged and move
    // Bottom.
    font_.SetName("Arial");
    font_.OnChange = [this](pc::TGraphicsObject& sender) { FontChanged(sender); };
    pen_.OnChange = [this](pc::TGraphicsObject& sender) { StyleChanged(sender); };
    brush_.OnChange = [this](pc::TGraphicsObject& sender) { StyleChanged(sender); };
}

TCustomZorvGraphic::~TCustomZorvGraphic() {
    // The handlers are cleared before the document is told, so no style change during teardown
    // calls back into the layer.
    font_.OnChange = nullptr;
    pen_.OnChange = nullptr;
    brush_.OnChange = nullptr;
    ZorvPaintBox->LayerDestroyed(*this);
}

void TCustomZorvGraphic::Click() {
    ZorvPaintBox->DoClickZorvGraphic(*this);
}
void TCustomZorvGraphic::DblClick() {
    ZorvPaintBox->DoDoubleClickZorvGraphic(*this);
}

// Each kind must override this; the base throws core::Exception.
TCustomZorvGraphic* TCustomZorvGraphic::Clone(TZorvPaintBox&, const std::string&, int) {
    throw core::Exception("Abstract Error");
}

TCustomZorvGraphic* TCustomZorvGraphic::CloneTransformed(TZorvPaintBox&, const std::string&, int, double,
                                                         double, double) {
    throw core::Exception("Abstract Error");
}

void TCustomZorvGraphic::AssignBase(TCustomZorvGraphic& copy) const {
    // The font first: its change would otherwise refit the copied location.
    copy.font_.Assign(font_);
    copy.pen_.Assign(pen_);
    copy.brush_.Assign(brush_);
    copy.Location = Location;
    copy.Visible = Visible;
    copy.Cursor = Cursor;
    copy.DragCursor = DragCursor;
    copy.NoDragCursor = NoDragCursor;
    copy.Data = Data;
    copy.Name = Name;
    copy.ReadOnly = ReadOnly;
    copy.DragMode = DragMode;
    copy.Print = Print;
    // The last measurements travel with the copy, so it reports the same text width and line count
    // before it is painted again.
    copy.LastTextWidth = LastTextWidth;
    copy.LastLineCount = LastLineCount;
    copy.Angle = Angle;
    copy.SourceRect = SourceRect;
}

void TCustomZorvGraphic::DrawLayer(pc::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    // The canvas gets the layer's styles before Paint, so Paint starts from them.
    canvas.SetBrush(brush_);
    canvas.SetPen(pen_);
    canvas.SetFont(font_);
    Paint(canvas, offsetX, offsetY, pageTop);
}

void TCustomZorvGraphic::Repaint() {
    ZorvPaintBox->Repaint();
}

// Measured as every canvas measures the layer's font.
int TCustomZorvGraphic::TextWidth(const std::string& text) {
    return pc::TextExtent(font_, text).Cx;
}

int TCustomZorvGraphic::TextHeight(const std::string& text) {
    return pc::TextExtent(font_, text).Cy;
}

void TCustomZorvGraphic::FontChanged(pc::TGraphicsObject&) {
    // Bottom moves only when LayerHeight differs from h. For example, with Top 10, Bottom 29 and h
    // 16, the height is 20, so Bottom becomes 26.
    const int h = TextHeight("W");
    if (LayerHeight() != h) {
        TLocation location = Location;
        location.Bottom = location.Top + h;
        SetLocation(location);
    }
}

// Each edge setter changes one side through SetLocation and leaves the others as they were. No
// setter checks that Left stays below Right.
void TCustomZorvGraphic::SetLocationLeft(double value) {
    TLocation location = Location;
    location.Left = value;
    SetLocation(location);
}
void TCustomZorvGraphic::SetLocationTop(double value) {
    TLocation location = Location;
    location.Top = value;
    SetLocation(location);
}
void TCustomZorvGraphic::SetLocationRight(double value) {
    TLocation location = Location;
    location.Right = value;
    SetLocation(location);
}
void TCustomZorvGraphic::SetLocationBottom(double value) {
    TLocation location = Location;
    location.Bottom = value;
    SetLocation(location);
}

float TCustomZorvGraphic::Scale() const {
    return ZorvPaintBox->Scale();
}

void TCustomZorvGraphic::ScreenRect(TLocation& rect) const {
    const TZorvPaintBox& box = *ZorvPaintBox;
    const double h = box.HorizontalScrollPos, v = box.VerticalScrollPos, s = box.Scale();
    const double left0 = box.PageLeft(PageIndex);
    const double top = box.Page(PageIndex).PageTop;
    // Horizontally, the page's left offset is added after scaling; vertically, the page top is
    // added before it. For example, with h 100, v 50, s 2, left0 30, top 200, Left 120 and Top 10,
    // the rect's Left is 70 and its Top is 320.
    rect.Left = (Location.Left - h) * s + left0;
    rect.Top = (top + Location.Top - v) * s;
    rect.Right = (Location.Right - h) * s + left0;
    rect.Bottom = (top + Location.Bottom - v) * s;
}

void TCustomZorvGraphic::BringToFront() {
    // The lookup uses the document's current page, not PageIndex. A layer on another page gets -1
    // and stays where it is.
    TLayerList& page = ZorvPaintBox->Page(ZorvPaintBox->PageIndex());
    const int index = page.IndexOf(this);
    // Moves the layer to the end of the list.
    if (index >= 0)
        page.Move(index, page.Count() - 1);
}

void TCustomZorvGraphic::SendToBack() {
    TLayerList& page = ZorvPaintBox->Page(ZorvPaintBox->PageIndex());
    const int index = page.IndexOf(this);
    if (index >= 0)
        page.Move(index, 0);
}

bool TCustomZorvGraphic::Selected() const {
    return ZorvPaintBox->LayerIsSelected(*this);
}

void TCustomZorvGraphic::SetSelected(bool value) {
    TZorvPaintBox& box = *ZorvPaintBox;
    if (value) {
        // Selecting an already selected layer adds no second frame and causes no repaint.
        if (!Selected()) {
            box.AddDragLayer(*this);
            box.Repaint();
        }
        return;
    }
    // Deselecting acts only when the layer has a frame.
    if (TDragLayer* frame = box.DragLayerOf(*this)) {
        box.RemoveDragLayer(*frame);
        // The frame's removal shifts the indices of the page's layers.
        box.HotLayer = -1;
        box.PressedLayer = -1;
        box.Repaint();
    }
}

// Move keeps the layer's own cursor. hNone and any unknown code give crDefault.
TCursor HandleCursor(std::uint8_t handle, TCursor layerCursor) {
    switch (handle) {
    case hMove:
        return layerCursor;
    case hLeft:
    case hRight:
        return crSizeWE;
    case hTop:
    case hBottom:
        return crSizeNS;
    case hTopLeft:
    case hBottomRight:
        return crSizeNWSE;
    case hTopRight:
    case hBottomLeft:
        return crSizeNESW;
    default:
        return crDefault;
    }
}

void LocationToRect(const TLocation& location, pc::TRect& rect) {
    // Each side is rounded on its own, so widths can differ. With halves to even, Left 0.5 gives 0
    // and Right 1.5 gives 2, a width of 2 for a span of 1.0.
    rect = {core::RoundToInt(location.Left), core::RoundToInt(location.Top), core::RoundToInt(location.Right),
            core::RoundToInt(location.Bottom)};
}

bool PtInLocation(const TLocation& location, double x, double y) {
    // The right and bottom edges lie outside. With Left 0 and Right 10, x = 10 is not in the
    // location.
    return location.Left <= x && x < location.Right && location.Top <= y && y < location.Bottom;
}

} // namespace pageengine
